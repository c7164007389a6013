#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/presentation/PresentationConstants.h"

namespace engine {
class Object;
}

namespace game {

// A shower of coins that pays out a sum of cash: coins fly from around this object to a
// target, each paying its share when it arrives.
class CoinItemPool : public engine::Behaviour {
  public:
    engine::Wait waitForSeconds;
    int itemCount = presentation::kCoinCount;
    float randomRadius = presentation::kCoinRadius;
    float spawnDeltaTime = presentation::kCoinInterval;
    engine::Object* coinParent = nullptr;
    engine::Template coinPrefab;
    // Where a payout goes when it is paid at once instead of by coins (the game manager's
    // SetCash), set by the scene.
    std::function<void(double)> credit;

    void Start() override;

    // With reduced motion the payout arrives at once, the same amount the coins would pay.
    void Pool(engine::Object& target, double cash);
    engine::Routine Spawn(engine::Object& target, double cash);

    // Pays at once everything the showers still owe: the coins in flight and those not yet
    // thrown. The game does this when it is paused or quits, so that no payout is lost.
    void Settle();

  private:
    // What each coin of a payout of `cash` pays: the coins together may pay a little more or less.
    double Share(double cash) const;

    double unthrown_ = 0.0;  // cash of the coins the running showers have not thrown yet

    // Makes the wait between two coins, also for a payout asked for before the first frame.
    void MakeWait();
    bool waitMade_ = false;
};

}  // namespace game
