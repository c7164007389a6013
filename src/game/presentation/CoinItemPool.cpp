#include "game/presentation/CoinItemPool.h"

#include <limits>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/data/DataManager.h"
#include "game/presentation/CoinItem.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/rules/Rounding.h"

namespace game {

void CoinItemPool::Start() {
    MakeWait();
    // Without a saved game in the scene there is nothing to settle into.
    if (auto* data = app().FindObjectOfType<DataManager>()) {
        data->onSettle.Add([this] { Settle(); });
    }
}

void CoinItemPool::Settle() {
    StopAllRoutines();
    if (coinParent != nullptr) {
        for (std::size_t i = 0; i < coinParent->ChildCount(); ++i) {
            if (auto* coin = coinParent->Child(i).GetComponent<CoinItem>()) {
                coin->PayNow();
            }
        }
    }
    // The coins not thrown yet pay together, through one coin that arrives at once.
    const double owed = unthrown_;
    unthrown_ = 0.0;
    if (owed != 0.0) {
        engine::Object& coin = ObjectPool::Spawn(coinPrefab, transform().Position(), 0.0f);
        if (auto* item = coin.GetComponent<CoinItem>()) {
            item->Init({}, owed);
            item->PayNow();
        }
    }
}

void CoinItemPool::MakeWait() {
    if (!waitMade_) {
        waitForSeconds = engine::Wait{spawnDeltaTime};
        waitMade_ = true;
    }
}

double CoinItemPool::Share(double cash) const {
    return itemCount > 0 ? Rounding::HalfEven(cash / itemCount) : 0.0;
}

void CoinItemPool::Pool(engine::Object& target, double cash) {
    MakeWait();
    SoundManager::Instance().Play(sounds::kCoinShower);
    if (DataManager::Setting().reducedMotion && credit) {
        const double paid = Share(cash) * itemCount;
        if (paid != 0.0) {
            credit(paid);
        }
        return;
    }
    if (coinParent != nullptr) {
        // The coins fly over any panel that paid them out (the shop, the offline earnings).
        coinParent->SetSiblingIndex(std::numeric_limits<int>::max());
    }
    StartRoutine(Spawn(target, cash));
}

engine::Routine CoinItemPool::Spawn(engine::Object& target, double cash) {
    // Every coin pays the same rounded share, so the coins together may pay a little more or
    // less than `cash`.
    const double share = Share(cash);
    unthrown_ += share * itemCount;
    for (int i = 0; i < itemCount; ++i) {
        unthrown_ -= share;
        const engine::Vector2 own = transform().Position();
        const float x = app().random().Range(own.x - randomRadius, own.x + randomRadius);
        const float y = app().random().Range(own.y - randomRadius, own.y + randomRadius);
        engine::Object& coin = ObjectPool::Spawn(coinPrefab, own, 0.0f);
        if (coinParent != nullptr) {
            coin.SetParent(*coinParent, true);
        }
        coin.transform().localScale = {1.0f, 1.0f};
        const engine::Vector2 end = target.transform().Position();
        std::vector<engine::Vector3> path{{x, y, presentation::kCoinDepth}, {end.x, end.y, 0.0f}};
        if (auto* item = coin.GetComponent<CoinItem>()) {
            item->Init(std::move(path), share);
        }
        co_await waitForSeconds;
    }
}

}  // namespace game
