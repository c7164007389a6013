/*
 * Keeps the tree of scene objects, in which a parent owns its children and holds them in sibling
 * order. Whether an object is active in the hierarchy is stored in it and pushed down by
 * RefreshActive, so reading it needs no walk up the tree. Changes update the stored state first
 * and then notify: behaviours through the app, a parent's components through
 * NotifyChildrenChanged. Destroy only queues the object with the app.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, Object* parent, std::string name)
    : scene_(scene),
      app_(scene.app()),
      parent_(parent),
      name_(std::move(name)),
      transform_(*this),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

Object::~Object() = default;

Object& Object::CreateChild(std::string name) {
    children_.push_back(std::make_unique<Object>(scene_, this, std::move(name)));
    NotifyChildrenChanged();
    return *children_.back();
}

void Object::NotifyChildrenChanged() {
    for (const auto& c : components_) {
        c->OnChildrenChanged();
    }
}

int Object::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) {
        return;
    }
    // The target counts places after the removal, so it is the final index: in A B C D, moving A
    // to 2 gives B C A D, and an index of 9 is clamped to 3.
    std::unique_ptr<Object> self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    parent_->NotifyChildrenChanged();
}

bool Object::SetParent(Object& parent, bool keepWorldPosition) {
    // An object without a parent is refused, as no child list holds it; naming the current parent
    // succeeds and leaves the sibling order alone.
    if (parent_ == nullptr || parent_ == &parent || &parent.scene_ != &scene_) {
        return parent_ == &parent;
    }
    // A parent at or below this object would close a cycle of owners cut off from the scene.
    for (const Object* p = &parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            return false;
        }
    }
    const Vector2 world = transform_.Position();
    Object* old = parent_;
    // DetachChild notifies the old parent's components while parent_ still points to it; the new
    // parent's hear of the move last, once position and active state are settled.
    std::unique_ptr<Object> self = old->DetachChild(*this);
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    if (keepWorldPosition) {
        transform_.SetPosition(world);
    }
    RefreshActive(parent.activeInHierarchy_);
    parent.NotifyChildrenChanged();
    return true;
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    // An empty path yields this object. With "panel/title", the first pass matches panel and
    // leaves "title"; the second finds no slash, which empties the path and ends the loop. Of
    // children sharing a name only the first is followed.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object* Object::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Object* deeper = child->FindDescendant(name)) {
            return deeper;
        }
    }
    return nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
    if (parent_ != nullptr) {
        parent_->NotifyChildrenChanged();
    }
}

void Object::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Stopping here is enough for the subtree, since the children depend only on this value and
    // their own flags.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // By index: a behaviour's OnEnable may attach further components to this object.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        app().UpdateEnabledState(*behaviours_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActive(now);
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    // The component has its object and is stored before Register, so the app receives a behaviour
    // that is already attached.
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
        behaviours_.push_back(b);
        app().Register(*b);
    }
}

void Object::MarkDestroyed() {
    // Marking the whole subtree makes CanStartRoutines refuse on descendants too, while the
    // objects themselves still exist.
    destroyed_ = true;
    for (const auto& child : children_) {
        child->MarkDestroyed();
    }
}

// Hands ownership to the caller, so dropping the result destroys the child. The child's parent_ is
// left for the caller to update.
std::unique_ptr<Object> Object::DetachChild(Object& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            std::unique_ptr<Object> owned = std::move(*it);
            children_.erase(it);
            NotifyChildrenChanged();
            return owned;
        }
    }
    return nullptr;
}

void Destroy(Object& object) {
    object.app().QueueDestroy(object);
}

}  // namespace engine
