#pragma once

#include <functional>
#include <string>

#include "engine/core/FirstInstance.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The game scene's one warning toast and one yes/no confirmation box. The first one made
// registers itself; a later duplicate destroys its own object.
class Notification : public engine::FirstInstance<Notification> {
  public:
    engine::ui::Text* confirm = nullptr;
    engine::ui::Text* warning = nullptr;
    engine::Object* warningPopup = nullptr;
    engine::Object* confirmPopup = nullptr;
    std::function<void()> done;

    // Asks a question; `done` runs when the player agrees. A new question replaces an open one.
    void Confirm(std::function<void()> onDone, const std::string& text);
    // Asks before diamonds are spent, as Confirm does; when the player has turned these questions
    // off, `onDone` runs at once, as a yes would.
    void ConfirmSpending(std::function<void()> onDone, const std::string& text);
    // Shows a toast, restarting it when one is shown already.
    void Warning(const std::string& text);
    void Apply();   // the yes button
    void Cancel();  // the no button

  private:
    void BringToFront();
};

}  // namespace game
