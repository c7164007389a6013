#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

// A scene object of a class that registers itself: the first T created becomes `instance`; one
// created while another is registered destroys its own object and does nothing else. The
// registration ends when the registered object is destroyed.
template <class T>
class FirstInstance : public Behaviour {
  public:
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance == nullptr) {
            instance = static_cast<T*>(this);
        } else if (instance != this) {
            Destroy(object());
        }
    }

    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

}  // namespace engine
