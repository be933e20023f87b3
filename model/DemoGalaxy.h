// A deterministic, plausible game that exercises every table of the image.
#pragma once

namespace nuvask {

class SaveImage;

// Fills the image (which should be all zero) with the demo galaxy. The demo has no tail.
void BuildDemoGalaxy(SaveImage &image);

} // namespace nuvask
