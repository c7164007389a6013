#pragma once

#include <cxxabi.h>

#include <atomic>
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
        // The instance found earlier, without the lock: the game asks for its singletons many
        // times a frame, and only finding or making one needs it. The finding is a function of
        // its own, so that this check stays small enough to be written in at every call.
        if (T* found = instance_.load(std::memory_order_acquire);
            found != nullptr && !found->object().Destroyed()) {
            return *found;
        }
        return FindOrMake();
    }

    // True when an instance is alive; does not create one.
    static bool Exists() {
        const T* found = instance_.load(std::memory_order_acquire);
        return found != nullptr && !found->object().Destroyed();
    }

    ~Singleton() override {
        if (instance_.load(std::memory_order_relaxed) == static_cast<Behaviour*>(this)) {
            instance_.store(nullptr, std::memory_order_release);
        }
    }

  private:
    [[gnu::noinline]] static T& FindOrMake() {
        std::lock_guard<std::mutex> lock(deadLock_);
        T* instance = instance_.load(std::memory_order_relaxed);
        if (instance == nullptr || instance->object().Destroyed()) {
            instance = App::Current().FindObjectOfType<T>();
        }
        if (instance == nullptr) {
            App& app = App::Current();
            Scene* scene = app.ActiveScene() != nullptr ? app.ActiveScene() : &app.CreateScene("main");
            instance = &scene->CreateObject(TypeName()).template AddComponent<T>();
        }
        instance_.store(instance, std::memory_order_release);
        return *instance;
    }

    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    static inline std::atomic<T*> instance_{nullptr};
    static inline std::mutex deadLock_;
};

}  // namespace engine
