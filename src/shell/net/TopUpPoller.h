#pragma once

#include "engine/core/Behaviour.h"

namespace shell {

// Asks for the player's top-ups now and then while the game runs, so that gems bought on the
// pay page (or granted by support) arrive without a restart. The data model's own interval and
// one-query-at-a-time rule keep the server from being asked more often.
class TopUpPoller : public engine::Behaviour {
  public:
    static void Ensure();
    void Update() override;

    double intervalSeconds = 0.0;

  private:
    double waited_ = 0.0;
};

}  // namespace shell
