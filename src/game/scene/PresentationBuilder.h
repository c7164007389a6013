#pragma once

#include "engine/core/Template.h"

namespace engine {
class Object;
}

namespace game {

class CoinItemPool;
class Notification;
class ObjectPool;
class Rating;
class SettingPopup;
class SoundManager;

// Builds the shared services and small screens: the notice box and toast, the sound manager
// with its players and effect list, the settings panel (and its top-bar button), the rating
// prompt, the object pool, the coin shower and the template of the floating cash amount.
class PresentationBuilder {
  public:
    struct Parts {
        Notification* notification = nullptr;
        SoundManager* soundManager = nullptr;
        SettingPopup* settingPopup = nullptr;
        Rating* rating = nullptr;
        ObjectPool* objectPool = nullptr;
        CoinItemPool* coinPool = nullptr;
        engine::Template jumpCash;
    };
    static Parts Build(engine::Object& hud, engine::Object& overlay);
};

}  // namespace game
