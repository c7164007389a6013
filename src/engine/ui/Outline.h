#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine::ui {

// An outline drawn around the text or picture of its object.
class Outline : public Component {
  public:
    Color effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    float width = 2.0f;
};

}  // namespace engine::ui
