#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {

// An on/off switch as plain state: whatever takes the taps (a button beside it, or a test)
// sets it, and every change is told to the subscribers of OnValueChanged with the new state.
class Toggle : public Component {
  public:
    bool isOn = false;
    bool interactable = true;

    Event<bool> OnValueChanged;  // the new state, after a change

    // Sets the state; returns whether it changed (and so was told).
    bool Set(bool on);
    // Turns the switch over, as a tap does; nothing when it is not interactable or hidden.
    bool Flip();
};

}  // namespace engine::ui
