/*
 * Set stores the new state before telling subscribers; Flip adds the guards for a tap and goes
 * through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace engine::ui {

bool Toggle::Set(bool on) {
    if (on == isOn) {
        return false;
    }
    isOn = on;
    OnValueChanged.Invoke(isOn);
    return true;
}

bool Toggle::Flip() {
    if (!interactable || !Attached() || !object().activeInHierarchy()) {
        return false;
    }
    return Set(!isOn);
}

}  // namespace engine::ui
