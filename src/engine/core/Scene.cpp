/*
 * Builds a scene's parentless root from name_, which must be initialized first.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(App& app, std::string name)
    : app_(app), name_(std::move(name)), root_(std::make_unique<Object>(*this, nullptr, name_)) {}

Scene::~Scene() = default;

}  // namespace engine
