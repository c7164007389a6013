/*
 * Forwards to the owning object's transform, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}

}  // namespace engine
