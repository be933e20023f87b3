// The game counts as multiplayer while two or more of its eight players are human: the byte
// follows the players whenever they change.
#pragma once

#include <cstdint>

namespace nuvask {

class SaveImage;

struct MultiplayerOutcome
{
    int humans = 0;            // players whose objective makes them human
    std::uint8_t previous = 0; // SaveImage::multiplayer as found
    std::uint8_t value = 0;    // as written: 1 for two humans or more, else 0

    bool changed() const { return previous != value; }
};

// Recomputes SaveImage::multiplayer from the players and says what it found.
MultiplayerOutcome UpdateMultiplayer(SaveImage &image);

} // namespace nuvask
