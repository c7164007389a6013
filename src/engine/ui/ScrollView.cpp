/*
 * Clamps the offset and shifts the content by the change alone, which keeps its starting position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine::ui {

float ScrollView::MaxOffset() const {
    const float view = Attached() ? object().transform().size.y : 0.0f;
    return std::max(0.0f, contentHeight - view);
}

void ScrollView::ScrollTo(float value) {
    const float before = offset_;
    offset_ = std::clamp(value, 0.0f, MaxOffset());
    if (content != nullptr) {
        // Going from offset 10 to 30 takes 20 off the content's y.
        content->transform().localPosition.y -= offset_ - before;
    }
}

}  // namespace engine::ui
