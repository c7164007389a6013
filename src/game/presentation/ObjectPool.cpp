#include "game/presentation/ObjectPool.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace game {

engine::Object& ObjectPool::Spawn(const engine::Template& prefab, engine::Vector2 position, float rotation) {
    ObjectPool& self = Instance();
    const std::string& key = prefab.name();
    std::deque<engine::Object*>& queue = self.pools[key];
    engine::Object* obj = nullptr;
    if (!queue.empty()) {
        obj = queue.front();
        queue.pop_front();
        obj->SetActive(true);
    } else {
        obj = &prefab.Instantiate(self.object());
    }
    obj->transform().SetPosition(position);
    obj->transform().localRotation = rotation;
    // A copy is filed under its template's name when it comes back.
    obj->SetName(key);
    return *obj;
}

void ObjectPool::Despawn(engine::Object& prefab) {
    std::deque<engine::Object*>& queue = Instance().pools[prefab.name()];
    // An object returned twice stays in its queue once: handing it out twice at the same time
    // would let two users move and fill the same copy.
    if (std::find(queue.begin(), queue.end(), &prefab) == queue.end()) {
        queue.push_back(&prefab);
    }
    prefab.SetActive(false);
}

void ObjectPool::Prespawn(const engine::Template& prefab, int count) {
    ObjectPool& self = Instance();
    if (self.pools.contains(prefab.name())) {
        return;
    }
    std::deque<engine::Object*>& queue = self.pools[prefab.name()];
    for (int i = 0; i < count; ++i) {
        engine::Object& copy = prefab.Instantiate(self.object());
        copy.SetName(prefab.name());
        copy.SetActive(false);
        queue.push_back(&copy);
    }
}

}  // namespace game
