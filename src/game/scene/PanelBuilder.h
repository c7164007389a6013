/*
 * Declares one static entry point that takes the overlay object and returns plain pointers to the
 * popups, null by default.
 */
#pragma once

namespace engine {
class Object;
}

namespace game {

class ElevatorPopup;
class KitchenPopup;
class RestaurantPopup;

// Builds the three upgrade panels.
class PanelBuilder {
  public:
    struct Parts {
        KitchenPopup* kitchen = nullptr;
        ElevatorPopup* elevator = nullptr;
        RestaurantPopup* restaurant = nullptr;
    };
    static Parts Build(engine::Object& overlay);
};

}  // namespace game
