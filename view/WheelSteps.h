// Ctrl+wheel zooms a step per notch. A mouse wheel turns 120 units a notch; a trackpad's pinch
// sends many small deltas, which add up to steps here, so that it zooms as far as the fingers go.
#pragma once

namespace nuvask::map {

// What one notch of a mouse wheel turns: one zoom step.
constexpr int kWheelUnitsPerStep = 120;

class WheelSteps
{
public:
    // Adds a wheel's delta; returns the whole steps it completes (above 0: in, below 0: out).
    // What is left over waits for the next delta; a turn the other way starts afresh.
    int add(int delta);

private:
    int m_rest = 0;
};

} // namespace nuvask::map
