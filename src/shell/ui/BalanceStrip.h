#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace shell {

// The geometry of a balance strip, relative to its parent's centre (positions inside the strip
// relative to the strip's centre).
struct BalanceLayout {
    engine::Vector2 position;
    engine::Vector2 size;
    float radius = 0.0f;
    engine::Vector2 iconSize;
    engine::Vector2 cashIcon;
    engine::Vector2 cashText;
    engine::Vector2 diamondIcon;
    engine::Vector2 diamondText;
    engine::Vector2 textSize;
    float fontSize = 0.0f;
};

// The player's cash and diamonds in a dark strip, as the shell's screens show them. A purchase
// may arrive while its screen shows, so the screen ticks it and it reads the balance again
// every kRefreshSeconds.
class BalanceStrip {
  public:
    static constexpr double kRefreshSeconds = 0.5;

    void Build(engine::Object& parent, const BalanceLayout& layout);
    // Writes the balance as it stands now.
    void Show();
    void Tick(double seconds);

    engine::ui::Text* cashText = nullptr;
    engine::ui::Text* diamondText = nullptr;

  private:
    double since_ = 0.0;
};

}  // namespace shell
