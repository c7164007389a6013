#pragma once

namespace engine {
class Object;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class BarrierController;
class ElevatorController;
class GameManager;
class RestaurantController;
struct Configuration;

// Builds the production chain: the top bar's cash, diamond and idle income texts, the
// restaurant with its waiter template, the elevator with its shaft and cabin, the container of
// kitchen floors with the floor and cook templates, and the barrier panel below the floors.
class ChainBuilder {
  public:
    struct Parts {
        GameManager* gameManager = nullptr;
        ElevatorController* elevator = nullptr;
        RestaurantController* restaurant = nullptr;
        BarrierController* barrier = nullptr;
    };

    // `hud` is the top bar, `world` the scrolling content the chain stands in.
    static Parts Build(engine::Object& hud, engine::Object& world, const Configuration& config);
};

}  // namespace game
