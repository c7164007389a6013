/*
 * Advances a coin a step each frame and pays out when its path ends. Init arms the flight; Update
 * and PayNow both end it through Arrive, which clears movement so one flight pays once.
 */
#include "game/presentation/CoinItem.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"

namespace game {

void CoinItem::Init(std::vector<engine::Vector3> points, double amount) {
    path = std::move(points);
    cash = amount;
    // A new flight starts at the first point of its own path.
    nodeIndex = presentation::kCoinStartNode;
    depth_ = 0.0f;
    movement = true;
}

void CoinItem::Update() {
    if (!movement) {
        return;
    }
    // With no point left to fly to, the coin pays without moving, which also keeps the index below
    // within the path.
    if (nodeIndex >= static_cast<int>(path.size())) {
        Arrive();
        return;
    }
    const engine::Vector3 point = path[static_cast<std::size_t>(nodeIndex)];
    const engine::Vector2 at = transform().Position();
    const engine::Vector3 next =
        engine::Vector3::Slerp({at.x, at.y, depth_}, point, time().deltaTime * movementSpeed);
    transform().SetPosition({next.x, next.y});
    depth_ = next.z;
    // Each step covers a fraction of the remaining arc, so closeness counts as reaching the point.
    if (engine::Vector3::Distance(next, point) < presentation::kCoinArrivalDistance) {
        ++nodeIndex;
        if (nodeIndex >= static_cast<int>(path.size())) {
            Arrive();
        }
    }
}

void CoinItem::Arrive() {
    const double paid = cash;
    // Cleared before the callback, so a PayNow made from inside credit does nothing.
    movement = false;
    if (credit) {
        credit(paid);
    }
    SoundManager::Instance().Play(sounds::kCoin);
    ObjectPool::Despawn(object());
}

void CoinItem::PayNow() {
    if (movement) {
        Arrive();
    }
}

// Unpaid cash is dropped here without a credit, so PayNow must come first.
void CoinItem::OnDisable() {
    cash = presentation::kCoinStartCash;
    nodeIndex = presentation::kCoinStartNode;
    movement = presentation::kCoinStartMovement;
}

}  // namespace game
