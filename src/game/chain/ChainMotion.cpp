#include "game/chain/ChainMotion.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

engine::Vector2 ChainMotion::PointIn(const engine::Object& point, const engine::Object& frame) {
    const engine::Vector2 d = point.transform().Position() - frame.transform().Position();
    const engine::Vector2 s = frame.transform().Scale();
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

engine::Routine ChainMotion::WalkTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                    const engine::Time& time) {
    while (!engine::Vector2::Same(mover.localPosition, target)) {
        mover.localPosition =
            engine::Vector2::MoveTowards(mover.localPosition, target, time.deltaTime * speed);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
