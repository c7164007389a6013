#pragma once

namespace engine {

class Object;
class Transform;

// Something attached to a scene object: a behaviour or a widget. The object owns its
// components and destroys them with itself.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object this component is attached to. Only valid once attached.
    Object& object() const { return *object_; }
    Transform& transform() const;
    bool Attached() const { return object_ != nullptr; }

    // Pointer input: a tap goes to the topmost object with a pointer target under it, then to
    // the first component on it or its ancestors that handles the click.
    virtual bool IsPointerTarget() const { return false; }
    virtual bool OnPointerClick() { return false; }
    // Whether the object's children are only seen, and only take taps, inside its rectangle
    // (a scrolling viewport).
    virtual bool ClipsChildren() const { return false; }
    // Whether the object and its children take taps at all (a screen on its way out does not).
    virtual bool TakesTaps() const { return true; }

    // The object's children were added, removed, reordered, shown or hidden (a layout
    // arranges them again).
    virtual void OnChildrenChanged() {}

  private:
    friend class Object;
    Object* object_ = nullptr;
};

}  // namespace engine
