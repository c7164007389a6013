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
    parent.NotifyChildrenChanged();  // the copy now has its size
    return copy;
}

}  // namespace engine
