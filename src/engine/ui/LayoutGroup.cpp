/*
 * Places the active children one after another along one axis, centred on the other, by their
 * scaled sizes. A change arranges at once unless a Hold is alive; then it only sets a flag, which
 * the last hold to end acts on.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"

namespace engine::ui {

void LayoutGroup::Arrange() {
    Object& o = object();
    const Vector2 size = o.transform().size;
    float at = padding;
    const std::size_t n = o.ChildCount();
    for (std::size_t k = 0; k < n; ++k) {
        Object& child = o.Child(reverse ? n - 1 - k : k);
        if (!child.activeSelf()) {
            continue;
        }
        Transform& t = child.transform();
        const Vector2 s = t.size * t.localScale;
        if (direction == Direction::Down) {
            // Positions run from centre to centre: in a column 100 high with padding 10, a first
            // child 20 high lands at -50 + 10 + 10 = -30.
            t.localPosition = {0.0f, -size.y * 0.5f + at + s.y * 0.5f};
            at += s.y + spacing;
        } else {
            t.localPosition = {-size.x * 0.5f + at + s.x * 0.5f, 0.0f};
            at += s.x + spacing;
        }
    }
    // Takes off the spacing added after the last child.
    contentLength_ = at > padding ? at - spacing : padding;
}

void LayoutGroup::OnChildrenChanged() {
    if (holds_ > 0) {
        changedWhileHeld_ = true;
        return;
    }
    Arrange();
}

LayoutGroup::Hold::Hold(LayoutGroup* group) : group_(group) {
    if (group_ != nullptr) {
        ++group_->holds_;
    }
}

LayoutGroup::Hold::~Hold() {
    if (group_ != nullptr && --group_->holds_ == 0 && group_->changedWhileHeld_) {
        group_->changedWhileHeld_ = false;
        group_->Arrange();
    }
}

}  // namespace engine::ui
