#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Find-or-create access to the one scene object of a class. `Instance()` returns the object
// found earlier if it is still alive, else the first live one in the loaded scenes, else a new
// object named after the class, made in the active scene. `Base` is the behaviour class the
// singleton builds on, with its constructors.
template <class T, class Base = Behaviour>
class Singleton : public Base {
    static_assert(std::is_base_of_v<Behaviour, Base>);

  public:
    using Base::Base;

    static T& Instance() {
        std::lock_guard<std::mutex> lock(deadLock_);
        if (instance_ == nullptr || instance_->object().Destroyed()) {
            instance_ = App::Current().FindObjectOfType<T>();
        }
        if (instance_ == nullptr) {
            App& app = App::Current();
            Scene* scene = app.ActiveScene() != nullptr ? app.ActiveScene() : &app.CreateScene("main");
            instance_ = &scene->CreateObject(TypeName()).template AddComponent<T>();
        }
        return *instance_;
    }

    // True when an instance is alive; does not create one.
    static bool Exists() { return instance_ != nullptr && !instance_->object().Destroyed(); }
    // The instance Instance() would return when one is alive, else none; neither looks for nor
    // makes one, so it is cheap enough for what runs on every sale.
    static T* Alive() { return Exists() ? instance_ : nullptr; }

    ~Singleton() override {
        if (instance_ == static_cast<Behaviour*>(this)) {
            instance_ = nullptr;
        }
    }

  private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static inline T* instance_ = nullptr;
    static inline std::mutex deadLock_;
};

}  // namespace engine
