#include "engine/core/Template.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace engine {

Object& Template::Instantiate(Object& parent) const {
    App::CreationBatch batch(parent.app());
    Object& copy = parent.CreateChild(name_);
    if (build_) {
        build_(copy);
    }
    return copy;
}

}  // namespace engine
