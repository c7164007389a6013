#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace engine::ui {

// A viewport onto a taller content object: the content moves up by `offset`, which stays
// between 0 and how far the content reaches past the viewport.
class ScrollView : public Component {
  public:
    Object* content = nullptr;
    float contentHeight = 0.0f;  // total height of the content

    float offset() const { return offset_; }
    void ScrollTo(float offset);
    void ScrollBy(float delta) { ScrollTo(offset_ + delta); }
    float MaxOffset() const;

    // The content is seen and tapped only inside the viewport.
    bool ClipsChildren() const override { return true; }

  private:
    float offset_ = 0.0f;
};

}  // namespace engine::ui
