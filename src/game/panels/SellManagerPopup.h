#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct ManagerProfile;

// The confirmation panel of a manager sale: half the price back, or the whole price.
class SellManagerPopup : public engine::Behaviour {
  public:
    std::function<void()> onSellHalf;
    std::function<void()> onSellFull;
    engine::ui::Text* price = nullptr;
    engine::ui::Text* duration = nullptr;
    engine::ui::Text* effective = nullptr;
    engine::ui::Text* experience = nullptr;
    // The two sale buttons' labels, each with the cash it pays: "Sell for $250", "Ad: $500".
    engine::ui::Text* halfLabel = nullptr;
    engine::ui::Text* fullLabel = nullptr;
    engine::ui::Picture* skillIamge = nullptr;
    engine::ui::Picture* avatarImage = nullptr;
    engine::Object* popup = nullptr;

    void Show(const ManagerProfile& profile, std::function<void()> sellHalf, std::function<void()> sellFull);
    void Sell(bool value);  // true: the full sale
    void Cancel();
};

}  // namespace game
