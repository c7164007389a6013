#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class Template;
}  // namespace engine

namespace game {

// Keeps hidden copies of templates by name and hands them out again instead of making new
// ones. New copies are made under the pool's own object; callers move them where they belong.
class ObjectPool : public engine::Singleton<ObjectPool> {
  public:
    std::map<std::string, std::deque<engine::Object*>, std::less<>> pools;

    static engine::Object& Spawn(const engine::Template& prefab, engine::Vector2 position, float rotation);
    static void Despawn(engine::Object& prefab);
    static void Prespawn(const engine::Template& prefab, int count);
};

}  // namespace game
