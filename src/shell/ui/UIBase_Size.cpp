/*
 * Adds a grow and shrink animation to UIBase's opening and closing. `openness_` runs from 0
 * (closed) to 1 (open); Grow and Shrink move it frame by frame, and Apply turns it into scales and
 * shade alpha. Show and Close stop both routines first, so only one drives it, and a reversal
 * continues from the size reached.
 */
#include "shell/ui/UIBase_Size.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TapGate.h"
#include "shell/ui/UIMgr.h"

namespace shell {

float Ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        // Runs past 1 before settling: t = 0.5 gives u = -0.5 and about 1.09, while t = 1 gives
        // exactly 1.
        case EaseType::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

void UIBase_Size::FindParts() {
    if (root == nullptr) {
        root = Find("panel");
    }
    if (bg == nullptr) {
        bg = Find("shade");
    }
    if (bgImg == nullptr && bg != nullptr) {
        bgImg = bg->GetComponent<engine::ui::Picture>();
        if (bgImg != nullptr) {
            // Taken once, before Apply first scales the alpha; read later, a faded value would
            // pass for the full one.
            bgAlpha_ = bgImg->color.a;
        }
    }
    if (gate_ == nullptr && view() != nullptr) {
        gate_ = &view()->AddComponent<engine::ui::TapGate>();
    }
}

void UIBase_Size::StopSizing() {
    UIMgr& mgr = UIMgr::instance();
    mgr.StopCor(rootSizeCor);
    mgr.StopCor(closeSizeCor);
}

void UIBase_Size::Show() {
    FindParts();
    StopSizing();
    closing_ = false;
    if (gate_ != nullptr) {
        gate_->open = true;
    }
    Apply();  // the first frame drawn shows the screen small, or as far as a close had left it
    UIBase::Show();
    // OnShow, run by UIBase::Show, may have closed the screen again.
    if (openness_ < 1.0f && view() != nullptr && isShow) {
        rootSizeCor = UIMgr::instance().StartCor(Grow());
    }
}

void UIBase_Size::Close() {
    if (!isShow) {
        return;
    }
    StopSizing();
    // The screen counts as closed from here on, though its view stays visible while it shrinks.
    isShow = false;
    if (view() == nullptr || !view()->activeInHierarchy() || openness_ <= 0.0f) {
        openness_ = 0.0f;
        Apply();
        UIBase::HideView();
        OnClose();
        return;
    }
    closing_ = true;
    if (gate_ != nullptr) {
        gate_->open = false;
    }
    OnClose();
    if (closing_) {  // OnClose may have opened the screen again
        closeSizeCor = UIMgr::instance().StartCor(Shrink());
    }
}

void UIBase_Size::Destroy() {
    if (UIMgr::Exists()) {
        StopSizing();
    }
    closing_ = false;
    openness_ = 0.0f;
    // These point into the view that UIBase::Destroy takes down; cleared, they are looked up
    // afresh in the next one.
    root = bg = nullptr;
    bgImg = nullptr;
    gate_ = nullptr;
    itemSizes.clear();
    UIBase::Destroy();
}

void UIBase_Size::Apply() {
    const float grown = Ease(ease, openness_);
    const float scale = kStartScale + (1.0f - kStartScale) * grown;
    if (root != nullptr) {
        root->transform().localScale =
            vertical ? engine::Vector2{1.0f, scale} : engine::Vector2{scale, scale};
    }
    // Items start late but finish with the panel: a kItemLag of 0.2 would turn openness 0.6 into
    // 0.5, and Ease clamps the negative values before that.
    const float itemGrown = Ease(ease, (openness_ - kItemLag) / (1.0f - kItemLag));
    for (engine::Object* item : itemSizes) {
        item->transform().localScale = {itemGrown, itemGrown};
    }
    if (bgImg != nullptr) {
        // Uses the plain openness, as an eased value above 1 would exceed the shade's own alpha.
        bgImg->color.a = bgAlpha_ * openness_;
    }
}

engine::Routine UIBase_Size::Grow() {
    while (openness_ < 1.0f) {
        co_await engine::NextFrame{};
        openness_ = std::min(1.0f, openness_ + UIMgr::instance().time().deltaTime / kOpenSeconds);
        Apply();
    }
}

engine::Routine UIBase_Size::Shrink() {
    while (openness_ > 0.0f) {
        co_await engine::NextFrame{};
        openness_ = std::max(0.0f, openness_ - UIMgr::instance().time().deltaTime / kCloseSeconds);
        Apply();
    }
    closing_ = false;
    if (gate_ != nullptr) {
        gate_->open = true;
    }
    HideView();
}

}  // namespace shell
