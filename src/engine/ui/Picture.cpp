/*
 * Works out a timed fill from the clock at each read, so the clock given to BeginFill must outlive
 * the fill.
 */
#include "engine/ui/Picture.h"

#include "engine/core/Transform.h"

namespace engine::ui {

void Picture::SetNativeSize() {
    transform().size = naturalSize;
}

float Picture::FillAmount() const {
    if (fillClock_ == nullptr) {
        return fillAmount;
    }
    // A clock still before the start counts as zero: 2 of 8 seconds stays 0.25.
    const double passed = *fillClock_ - fillStart_;
    return static_cast<float>(static_cast<double>(fillElapsed_) + (passed > 0.0 ? passed : 0.0)) /
           fillDuration_;
}

void Picture::BeginFill(float elapsed, float duration, double startTime, const double& clock) {
    fillElapsed_ = elapsed;
    fillDuration_ = duration;
    fillStart_ = startTime;
    fillClock_ = &clock;
}

void Picture::EndFill() {
    // FillAmount() must be read before the clock pointer is cleared.
    fillAmount = FillAmount();
    fillClock_ = nullptr;
}

}  // namespace engine::ui
