#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class App;

// A loaded scene: a named tree of objects under one root. The app owns its scenes.
class Scene {
  public:
    Scene(App& app, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    App& app() const { return app_; }

    // The root object; every object of the scene is below it.
    Object& root() const { return *root_; }
    Object& CreateObject(std::string name) { return root_->CreateChild(std::move(name)); }
    Object* Find(std::string_view path) const { return root_->Find(path); }

    // The first live component of type T in the scene, active or not.
    template <class T>
    T* FindObjectOfType() const {
        return FindIn<T>(*root_);
    }

  private:
    template <class T>
    static T* FindIn(const Object& object) {
        if (!object.Destroyed()) {
            if (T* t = object.GetComponent<T>()) {
                return t;
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (T* t = FindIn<T>(object.Child(i))) {
                return t;
            }
        }
        return nullptr;
    }

    App& app_;
    std::string name_;
    std::unique_ptr<Object> root_;
};

}  // namespace engine
