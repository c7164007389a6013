#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct Configuration;

// The rate-the-game prompt, offered once the player has played for real (the barrier asks for
// it). The shell's own prompt takes precedence where there is a shell; otherwise this one shows.
// Its rate button opens the store page; with no store page set it says so and opens nothing.
class Rating : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    std::string marketURL;
    engine::ui::Text* rateLabel = nullptr;      // the rate button's label
    engine::ui::Picture* rateButton = nullptr;  // the rate button's face
    std::string enableSprite, disableSprite;    // its face with and without a store page

    // The store page: $STOCKPOT_STORE_URL when set (empty: none), else the configuration's
    // general.storeUrl (empty: none).
    static std::string StoreUrl(const Configuration& config);

    void Show(bool value);
    void Rate();
    void Close();

  private:
    void DrawRateButton();
};

}  // namespace game
