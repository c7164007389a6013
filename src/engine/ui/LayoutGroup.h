#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Arranges the shown children of its object in a column or a row, in sibling order (or the
// reverse), from the top or left edge of its rectangle, each child's rectangle after the last
// with `spacing` between. It arranges them again whenever they change.
class LayoutGroup : public Component {
  public:
    enum class Direction { Down, Right };

    Direction direction = Direction::Down;
    bool reverse = false;  // the last child first
    float spacing = 0.0f;
    float padding = 0.0f;  // before the first child

    void Arrange();
    // The length the arranged children take, padding included.
    float ContentLength() const { return contentLength_; }

    void OnChildrenChanged() override;

    // Holds arranging back while many children come and go (a list of thousands filled at
    // once): the group is arranged once, when the last hold ends, instead of at every child.
    class Hold {
      public:
        explicit Hold(LayoutGroup* group);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

      private:
        LayoutGroup* group_;
    };

  private:
    float contentLength_ = 0.0f;
    int holds_ = 0;
    bool changedWhileHeld_ = false;
};

}  // namespace engine::ui
