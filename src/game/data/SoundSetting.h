#pragma once

namespace game {

struct SoundSetting {
    bool sound = false;  // sound effects on
    bool music = false;  // music on

    friend bool operator==(const SoundSetting&, const SoundSetting&) = default;
};

}  // namespace game
