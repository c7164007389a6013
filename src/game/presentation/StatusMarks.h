#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The marks that stay on screen while something is wrong outside the game itself:
// - the server mark in the top bar ("Offline", "Sign in"), from the shell link, which says
//   what it means (or offers to sign in again) when tapped;
// - the save strip under the top bar while saving fails, with the reason and the time of the
//   last save that reached storage; it goes when a save succeeds.
// Both are looked at a few times a second; nothing is redrawn while they stay the same.
class StatusMarks : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

    // The strip's text for a failing save: `error` with the time of the last good save
    // (`lastSaved`, a stored date-time text, empty when none was made), shown against `now`.
    static std::string SaveStripText(const std::string& error, const std::string& lastSaved,
                                     const std::string& now);

    engine::Object* serverMark = nullptr;
    engine::ui::Text* serverMarkText = nullptr;
    engine::Object* saveStrip = nullptr;
    engine::ui::Text* saveStripText = nullptr;
    double checkEverySeconds = 0.25;

  private:
    void Refresh();

    std::string shownMark_;
    std::string shownStrip_;
    double nextCheck_ = 0.0;
};

}  // namespace game
