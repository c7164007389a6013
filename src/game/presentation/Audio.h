#pragma once

#include <string>

namespace game {

// One entry of the sound effect list: a clip, found by its name, and its volume.
struct Audio {
    float volume = 1.0f;
    std::string clip;
};

}  // namespace game
