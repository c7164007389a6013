#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Skeleton;
}

namespace game {

// A decorative figure that plays a randomly chosen animation and changes it at an interval.
class RandomChef : public engine::Behaviour {
  public:
    int lastIndex = 0;
    engine::Skeleton* animator = nullptr;
    engine::Wait waitForSeconds;
    int changeTime = 4;
    std::vector<std::string> animations;

    RandomChef();
    void Start() override;
    void SetSpeed(int value);
    engine::Routine PlayAnimation();
};

}  // namespace game
