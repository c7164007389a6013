#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {

// A button: its rectangle takes taps and runs the click action. A button that is not
// interactable, or whose object is hidden, ignores clicks.
class Button : public Component {
  public:
    Event<> onClick;
    bool interactable = true;

    // Presses the button as a tap would; returns whether the click action ran.
    bool Click();

    bool IsPointerTarget() const override { return true; }
    bool OnPointerClick() override {
        Click();
        return true;
    }
};

}  // namespace engine::ui
