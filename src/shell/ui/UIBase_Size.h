#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "shell/ui/UIBase.h"

namespace engine::ui {
class Picture;
class TapGate;
}  // namespace engine::ui

namespace shell {

// The curves an opening screen grows along (a closing one runs the same curve backwards).
enum class EaseType { Linear = 0, OutQuad = 1, OutBack = 2 };

// The eased value at `t` (0 to 1) of a curve from 0 to 1; OutBack overshoots a little on the way.
float Ease(EaseType type, float t);

// A screen that pops up: showing grows its root in from a smaller size while its backdrop
// darkens, closing shrinks it out again and then hides the view. Both run on the frame clock
// and are short, so the player never waits on them.
//
// Closing closes at once as far as everyone else can tell (IsShow is false, OnClose has run,
// taps go past the view to what lies below); only the picture lingers while it shrinks. A
// screen opened again while it shrinks grows back from the size it has reached.
class UIBase_Size : public UIBase {
  public:
    static constexpr float kOpenSeconds = 0.18f;
    static constexpr float kCloseSeconds = 0.12f;
    static constexpr float kStartScale = 0.6f;  // of the root's size, when the growing begins
    // The items start growing once the root is this far into its growth.
    static constexpr float kItemLag = 0.4f;

    void Show() override;
    void Close() override;
    void Destroy() override;

    // Whether the view is still shrinking after a close.
    bool IsClosing() const { return closing_; }
    // How far the screen is open: 0 hidden, 1 fully grown.
    float Openness() const { return openness_; }

    // What the animation moves. A screen may set them as it builds its view; unset, the
    // view's children "panel" (the root) and "shade" (the backdrop) are taken.
    engine::Object* root = nullptr;
    engine::Object* bg = nullptr;
    engine::ui::Picture* bgImg = nullptr;
    std::vector<engine::Object*> itemSizes;  // grow after the root, from nothing
    engine::RoutineHandle rootSizeCor;
    engine::RoutineHandle closeSizeCor;

    EaseType ease = EaseType::OutBack;
    bool vertical = false;  // grows in height only

  private:
    void FindParts();
    void StopSizing();
    // Sets the parts to `openness_`.
    void Apply();
    engine::Routine Grow();
    engine::Routine Shrink();

    engine::ui::TapGate* gate_ = nullptr;
    float openness_ = 0.0f;
    float bgAlpha_ = 1.0f;  // the backdrop's own alpha, when fully open
    bool closing_ = false;
};

}  // namespace shell
