#include "Multiplayer.h"

#include "SaveImage.h"

namespace nuvask {

namespace {

// One human plays against the computer; a second one makes it a game between people.
constexpr int kHumansOfAMultiplayerGame = 2;

} // namespace

MultiplayerOutcome UpdateMultiplayer(SaveImage &image)
{
    MultiplayerOutcome outcome;
    outcome.previous = image.multiplayer();
    for (int i = 0; i < PlayerRecord::kCount; ++i) {
        if (image.player(i).isHuman())
            ++outcome.humans;
    }
    outcome.value = outcome.humans >= kHumansOfAMultiplayerGame ? 1 : 0;
    image.setMultiplayer(outcome.value);
    return outcome;
}

} // namespace nuvask
