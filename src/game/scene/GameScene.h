#pragma once

#include "engine/core/Template.h"

namespace engine {
class App;
class Object;
class Scene;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace game {

class AdService;
class BarrierController;
class BoostManager;
class CoinItemPool;
class DataManager;
class ElevatorController;
class ElevatorPopup;
class GameManager;
class GameProcess;
class Inventory;
class GetFreeCoin;
class KitchenPopup;
class ManagerPopup;
class Notification;
class ObjectPool;
class OverviewPopup;
class OfflinePopup;
class Rating;
class RestaurantController;
class RestaurantPopup;
class SettingPopup;
class ShopManager;
class SoundManager;
class Tracking;
struct Configuration;

// The game scene, assembled in code: every object, widget and template of the game, wired as
// the editor would wire them, laid out for a portrait phone screen. The app owns the objects;
// this only points at the main ones.
struct GameScene {
    static constexpr const char* kName = "game";

    engine::Scene* scene = nullptr;
    engine::Object* root = nullptr;     // the screen
    engine::Object* hud = nullptr;      // the top bar
    engine::Object* world = nullptr;    // the scrolling content of the chain
    engine::Object* overlay = nullptr;  // the layer of panels
    engine::ui::ScrollView* scroll = nullptr;

    DataManager* dataManager = nullptr;
    GameProcess* gameProcess = nullptr;
    Tracking* tracking = nullptr;
    GameManager* gameManager = nullptr;
    ElevatorController* elevator = nullptr;
    RestaurantController* restaurant = nullptr;
    BarrierController* barrier = nullptr;
    BoostManager* boostManager = nullptr;
    ManagerPopup* managerPopup = nullptr;
    KitchenPopup* kitchenPopup = nullptr;
    ElevatorPopup* elevatorPopup = nullptr;
    RestaurantPopup* restaurantPopup = nullptr;
    Notification* notification = nullptr;
    SoundManager* soundManager = nullptr;
    SettingPopup* settingPopup = nullptr;
    Rating* rating = nullptr;
    ObjectPool* objectPool = nullptr;
    CoinItemPool* coinPool = nullptr;
    // The shop, the inventory and the overview of every station.
    ShopManager* shopManager = nullptr;
    Inventory* inventory = nullptr;
    OverviewPopup* overviewPopup = nullptr;

    // The rewarded advert and the rewards of time away and of the diamond buttons.
    AdService* adService = nullptr;
    OfflinePopup* offlinePopup = nullptr;
    GetFreeCoin* freeCoin = nullptr;

    // Builds the scene in `app` and makes it the active one. The saved game is loaded (by the
    // data manager) as the scene is created; the chain starts on the first frame.
    static GameScene Build(engine::App& app, const Configuration& config);
};

}  // namespace game
