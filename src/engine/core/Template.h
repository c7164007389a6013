#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class Object;
class Scene;

// A recipe for an object tree: the code that builds one copy and sets its fields. Each
// Instantiate makes a fresh copy under a parent; the copy's behaviours wake (Awake, then
// OnEnable) once the whole copy is built.
class Template {
  public:
    using Build = std::function<void(Object&)>;

    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    bool Empty() const { return !build_; }
    const std::string& name() const { return name_; }

    Object& Instantiate(Object& parent) const;

  private:
    std::string name_;
    Build build_;
};

}  // namespace engine
