#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class App;
class Behaviour;
class Scene;

// A scene object: a name, a place in the tree (parent, children in sibling order), a
// transform, an active flag and its components. Objects are made by their parent
// (CreateChild) or by a scene and are destroyed with Destroy(), which takes effect at the end
// of the frame.
class Object {
  public:
    Object(Scene& scene, Object* parent, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    App& app() const { return app_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The tree. Children are kept in sibling order: later siblings are drawn on top.
    Object* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object& Child(std::size_t index) const { return *children_[index]; }
    Object& CreateChild(std::string name);
    int SiblingIndex() const;
    // Moves this object to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    // Moves this object under another parent of the same scene, as its last child. With
    // keepWorldPosition the object stays where it is on screen; otherwise it keeps its local
    // offset. Moving an object under itself or its own descendant is refused.
    bool SetParent(Object& parent, bool keepWorldPosition = false);
    // The descendant at a slash-separated path of child names ("panel/title"), or null.
    Object* Find(std::string_view path) const;
    // The first descendant with this name, depth first, or null.
    Object* FindDescendant(std::string_view name) const;

    // Shown or hidden. An object is active in the hierarchy when it and all its ancestors are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // True from the moment Destroy() is called on this object or an ancestor.
    bool Destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // The first component of type T on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Tells this object's components that its children changed.
    void NotifyChildrenChanged();

  private:
    friend class App;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();
    std::unique_ptr<Object> DetachChild(Object& child);

    Scene& scene_;
    App& app_;  // the scene's, kept so that a component reaches the clock in one step
    Object* parent_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    // The components that are behaviours, in the order they were attached: showing or hiding
    // the object tells them, and an object without any needs no look at its components.
    std::vector<Behaviour*> behaviours_;
    std::vector<std::unique_ptr<Object>> children_;
};

// Destroys an object with its children and components at the end of the current frame.
void Destroy(Object& object);

// Shows or hides an object that may be missing (a scene field left unset does nothing).
inline void SetShown(Object* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace engine
