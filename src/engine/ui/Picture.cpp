#include "engine/ui/Picture.h"

#include "engine/core/Transform.h"

namespace engine::ui {

void Picture::SetNativeSize() {
    transform().size = naturalSize;
}

}  // namespace engine::ui
