#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/presentation/PresentationConstants.h"

namespace game {

// One flying coin: it follows its path along arcs and pays its cash when it arrives.
class CoinItem : public engine::Behaviour {
  public:
    double cash = 0.0;
    int nodeIndex = 0;
    bool movement = false;
    std::vector<engine::Vector3> path;
    float movementSpeed = presentation::kCoinSpeed;
    // Where the coin's cash goes when it arrives (the game manager's SetCash), set by the scene.
    std::function<void(double)> credit;

    void Init(std::vector<engine::Vector3> points, double amount);
    void Update() override;
    void OnDisable() override;

    // Pays the coin's cash now and puts it away, as if it had arrived; nothing for a coin that
    // is not flying.
    void PayNow();

  private:
    void Arrive();

    float depth_ = 0.0f;  // the coin's depth: the scene itself only keeps x and y
};

}  // namespace game
