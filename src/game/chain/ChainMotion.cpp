#include "game/chain/ChainMotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/BitCast.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// The frames a walk stepped frame by frame takes, its first step included, and where it stops:
// on the target, or where it is as good as there.
struct Landing {
    std::int64_t frames = 0;
    engine::Vector2 end;
    bool arrives = false;
};

// Takes the steps one by one, in the arithmetic of a walk stepped frame by frame.
Landing Step(engine::Vector2 from, engine::Vector2 target, float step) {
    Landing l{0, from, step > 0.0f};
    while (l.arrives) {
        const engine::Vector2 next = engine::Vector2::MoveTowards(l.end, target, step);
        l.arrives = next != l.end;  // a step too small to move the figure never gets it there
        l.end = next;
        ++l.frames;
        if (engine::Vector2::Same(l.end, target)) {
            break;
        }
    }
    return l;
}

// The walks of a figure repeat, leg by leg, trip after trip: the landings of the latest ones are
// kept by their start, end and step, which alone decide them. They are told apart by the bits of
// those numbers: the same bits give the same steps.
class LandingCache {
  public:
    Landing Find(engine::Vector2 from, engine::Vector2 target, float step) {
        const Key key{engine::BitCast<std::uint64_t>(from), engine::BitCast<std::uint64_t>(target),
                      engine::BitCast<std::uint32_t>(step)};
        Entry& e = entries_[Slot(key)];
        if (!e.used || e.key.from != key.from || e.key.target != key.target || e.key.step != key.step) {
            e = {key, Step(from, target, step), true};
        }
        return e.landing;
    }

  private:
    struct Key {
        std::uint64_t from = 0;
        std::uint64_t target = 0;
        std::uint32_t step = 0;
    };
    struct Entry {
        Key key;
        Landing landing;
        bool used = false;
    };
    static constexpr std::size_t kSize = 1024;

    static std::size_t Slot(const Key& k) {
        std::uint64_t h = (k.from * 0x9E3779B97F4A7C15ull) ^ (k.target * 0xC2B2AE3D27D4EB4Full) ^
                          (std::uint64_t{k.step} * 0x165667B19E3779F9ull);
        h ^= h >> 32;
        return static_cast<std::size_t>(h ^ (h >> 15)) % kSize;
    }

    std::array<Entry, kSize> entries_{};
};

// Where the steps of a walk land. Summed one by one in floats the steps drift from their exact
// sum by a few units in the last place of the coordinates per step; unless the exact count of
// steps lies that close to a whole number, the walk lands on the target in the frame of the
// rounded-up count, and the steps need not be taken one by one.
Landing Land(engine::Vector2 from, engine::Vector2 target, float step) {
    if (!(step > 0.0f)) {
        return Step(from, target, step);
    }
    const double distance = static_cast<double>((target - from).Magnitude());
    const double steps = distance / static_cast<double>(step);
    const double reach = static_cast<double>(std::max({std::fabs(from.x), std::fabs(from.y),
                                                       std::fabs(target.x), std::fabs(target.y)})) +
                         distance;
    // float's unit in the last place at `reach` is below reach x 2^-23; allow four per step,
    // and the distance at which two points count as the same.
    const double drift = ((steps + 2.0) * 4.0 * reach * 0x1p-23 + 1e-4) / static_cast<double>(step);
    const double whole = std::ceil(steps);
    if (steps < 1.0 || whole - steps < drift || steps - (whole - 1.0) < drift ||
        whole > static_cast<double>(INT32_MAX)) {
        static LandingCache cache;
        return cache.Find(from, target, step);
    }
    return {static_cast<std::int64_t>(whole), target, true};
}

}  // namespace

engine::Vector2 ChainMotion::PointIn(const engine::Object& point, const engine::Object& frame) {
    const engine::Transform::Placement placed = frame.transform().Placed();
    return PointIn(point, placed.position, placed.scale);
}

engine::Vector2 ChainMotion::PointIn(const engine::Object& point, engine::Vector2 frameOrigin,
                                     engine::Vector2 frameScale) {
    const engine::Vector2 d = point.transform().Position() - frameOrigin;
    const engine::Vector2 s = frameScale;
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

ChainMotion::Walk ChainMotion::WalkTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                      const engine::Time& time) {
    if (engine::Vector2::Same(mover.localPosition, target)) {
        return {};
    }
    return MoveTo(mover, target, speed, time);
}

ChainMotion::Walk ChainMotion::MoveTo(engine::Transform& mover, engine::Vector2 target, float speed,
                                      const engine::Time& time) {
    if (!(time.deltaTime > 0.0f)) {
        return Walk(MoveFromNextFrame(mover, target, speed, time));
    }
    return {mover, target, speed, time};
}

engine::Routine ChainMotion::MoveFromNextFrame(engine::Transform& mover, engine::Vector2 target, float speed,
                                               const engine::Time& time) {
    while (!(time.deltaTime > 0.0f)) {
        co_await engine::NextFrame{};
    }
    co_await Walk(mover, target, speed, time);
}

std::coroutine_handle<> ChainMotion::Walk::await_suspend(engine::Routine::Handle routine) noexcept {
    if (later_.Valid()) {
        return later_.await_suspend(routine);
    }
    const engine::Time& time = *time_;
    const engine::Vector2 from = mover_->localPosition;
    const float step = time.deltaTime * speed_;
    const Landing landing = Land(from, target_, step);
    end_ = landing.end;
    // The walk began when the last frame ended: this frame's step is its first.
    mover_->BeginWalk(target_, speed_, time.time - static_cast<double>(time.deltaTime), time.time);
    walking_ = true;
    // Half a frame short of the last step's frame time: the routine goes on in the frame after
    // the landing, as the walk stepped frame by frame checks it has arrived then. A walk that
    // never lands waits until the routine is stopped.
    const double wait =
        landing.arrives ? (static_cast<double>(landing.frames) - 0.5) * static_cast<double>(time.deltaTime)
                        : std::numeric_limits<double>::infinity();
    engine::Wait{wait}.await_suspend(routine);
    return std::noop_coroutine();
}

void ChainMotion::Walk::await_resume() noexcept {
    if (walking_) {
        mover_->EndWalkAt(end_);
        walking_ = false;
    }
}

ChainMotion::Walk::~Walk() {
    if (walking_) {
        mover_->EndWalk();
    }
}

}  // namespace game
