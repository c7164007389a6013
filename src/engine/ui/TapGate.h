#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Lets taps through to its object and the object's children only while open; while shut they
// fall through to whatever lies below, as if the object were hidden (it is still drawn).
class TapGate : public Component {
  public:
    bool open = true;

    bool TakesTaps() const override { return open; }
};

}  // namespace engine::ui
