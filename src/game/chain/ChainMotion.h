#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class Transform;
struct Time;
}  // namespace engine

namespace game {

// How the chain's figures move. Points are kept in the local space of the mover's parent, so a
// walk stays on its floor while the player scrolls the world under it.
class ChainMotion {
  public:
    // Where `point` stands in the local space of `frame`.
    static engine::Vector2 PointIn(const engine::Object& point, const engine::Object& frame);
    // The same in a frame whose scene position and scale are known: for many points in one frame.
    static engine::Vector2 PointIn(const engine::Object& point, engine::Vector2 frameOrigin,
                                   engine::Vector2 frameScale);

    class Walk;

    // Walks `mover` to `target` (in its parent's space) at `speed` per second; ends at once if
    // it stands there already. See MoveTo. Whether it stands there is decided by the call, so
    // await the walk where it is made.
    static Walk WalkTo(engine::Transform& mover, engine::Vector2 target, float speed,
                       const engine::Time& time);

    // Moves `mover` to `target` at `speed` per second, however close it is. The figure moves as
    // if stepped by frame time x `speed` each frame from this one on, landing exactly on the
    // target, and the awaiting routine goes on in the frame after the landing; but it is resumed
    // only then: meanwhile its position is worked out from the walk whenever something reads it.
    // Stopped on the way, the figure stays where the walk had brought it.
    static Walk MoveTo(engine::Transform& mover, engine::Vector2 target, float speed,
                       const engine::Time& time);

  private:
    // A walk that begins in a frame that takes no time (the one before the first), whose first
    // step is the next frame's: a routine of its own that waits for that frame.
    static engine::Routine MoveFromNextFrame(engine::Transform& mover, engine::Vector2 target, float speed,
                                             const engine::Time& time);
};

// A walk to await in a routine (`co_await ChainMotion::WalkTo(...)`). Awaiting it plans the walk
// and puts the routine to sleep until the frame after the landing, without a routine of its own
// in between; the routine wakes with the figure on the landing spot.
class [[nodiscard]] ChainMotion::Walk {
  public:
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    // A routine stopped on the way leaves the figure where the walk had brought it.
    ~Walk();

    bool await_ready() const noexcept { return mover_ == nullptr && !later_.Valid(); }
    std::coroutine_handle<> await_suspend(engine::Routine::Handle routine) noexcept;
    void await_resume() noexcept;

  private:
    friend class ChainMotion;
    Walk() = default;
    Walk(engine::Transform& mover, engine::Vector2 target, float speed, const engine::Time& time)
        : mover_(&mover), target_(target), speed_(speed), time_(&time) {}
    explicit Walk(engine::Routine later) : later_(std::move(later)) {}

    engine::Transform* mover_ = nullptr;  // none once there is nothing to walk here
    engine::Vector2 target_;
    engine::Vector2 end_;
    float speed_ = 0.0f;
    bool walking_ = false;  // begun and not yet ended
    const engine::Time* time_ = nullptr;
    engine::Routine later_;  // the walk from the next frame on, when this one takes no time
};

}  // namespace game
