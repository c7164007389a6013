#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A one-clip animation player (a pop-up's rise and fade, a toast's slide): the clip's name and
// length, and when it was last played.
class Animation : public Component {
  public:
    Animation() = default;
    Animation(std::string_view clipName, float length) : clip(clipName), clipLength(length) {}

    std::string clip;
    float clipLength = 0.0f;  // seconds

    void Play();
    double playedAt() const { return playedAt_; }
    int timesPlayed() const { return timesPlayed_; }

  private:
    double playedAt_ = 0.0;
    int timesPlayed_ = 0;
};

}  // namespace engine
