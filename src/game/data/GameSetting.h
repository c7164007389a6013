#pragma once

#include "game/data/Enumerations.h"

namespace game {

// The player's choices of how the game shows itself, saved beside the sound switches. A save
// from before these existed reads as the defaults below.
struct GameSetting {
    Notation notation = Notation::Short;  // how large amounts are written
    bool confirmDiamonds = true;          // ask before diamonds are spent
    bool reducedMotion = false;           // no coin showers and no floating amounts

    friend bool operator==(const GameSetting&, const GameSetting&) = default;
};

}  // namespace game
