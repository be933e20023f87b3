// A small hand-made game for the systems dialogs, and byte-exact comparison of images.
#pragma once

#include "GameTestSupport.h"
#include "SaveImage.h"

#include <QString>

#include <memory>

namespace nuvask::testing {

// Systems (count byte 5, record 5 unnamed):
//   0 "Sol"    x 100 y 200, size 1, colour 2, special 0, wormhole to 2, visited 0xFF;
//              orbit 0 planet 0 (Terran, Rich, colony 0 of Bob), orbit 2 planet 1 (asteroid),
//              orbit 3 planet 2 (Ocean, Poor, no colony); orbits 1 and 4 empty.
//   1 "Altair" wormhole to 3, no bodies.
//   2 "Vega"   wormhole to 0; orbit 1 planet 3 (gas giant), orbit 2 planet 4 (colony 1 of Alice).
//   3 "Rigel"  wormhole to 1, no bodies.
//   4 "Deneb"  no wormhole, no bodies.
// Players: 0 "Alice" (Human), 1 "Bob" (Psilon), 2 "Carol" (Alkari); player 3 unnamed.
// Colonies 0 and 1 in use (count 2), all others free. Planets 5 to 359 free.
// Bytes no field claims carry a pattern, so that copies and kept bytes show.
std::unique_ptr<SaveImage> MakeSmallGalaxy();

namespace galaxy {
constexpr int Sol = 0, Altair = 1, Vega = 2, Rigel = 3, Deneb = 4;
constexpr int kSystems = 5;
constexpr int kFirstFreePlanet = 5;
constexpr int kFirstFreeColony = 2;
} // namespace galaxy

} // namespace nuvask::testing
