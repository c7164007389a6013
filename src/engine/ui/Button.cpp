/*
 * A click passes only if every guard holds, with Attached() tested before object() is used.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace engine::ui {

bool Button::Click() {
    if (!interactable || !Attached() || !object().activeInHierarchy() || object().Destroyed()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
