#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/data/Enumerations.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ManagerController;
struct ManagerProfile;

// One row of the overview: a station's name and level and, when a manager works there, the
// station's output, the manager's grade and skill, and a button that activates the skill.
// A row lives while its panel is open: it destroys itself when the panel closes.
class OverviewItem : public engine::Behaviour {
  public:
    // The profile the station's slot held when the row was made; null when the slot was empty.
    ManagerProfile* profile = nullptr;
    // The slot the row activates.
    ManagerController* slot = nullptr;

    engine::ui::Text* title = nullptr;
    engine::ui::Text* performance = nullptr;
    engine::ui::Text* duration = nullptr;
    engine::ui::Text* effective = nullptr;
    engine::ui::Text* experience = nullptr;
    engine::ui::Picture* skillImage = nullptr;
    engine::ui::Picture* avatarImage = nullptr;
    engine::Object* assignLayout = nullptr;
    engine::Object* unassignLayout = nullptr;
    // The row's activate button: bright while the manager can be activated.
    engine::ui::Picture* activateImage = nullptr;
    std::string enableSprite;
    std::string disableSprite;
    // A kitchen row's floor number (the titles of two floors at one level are the same).
    engine::Object* floorBadge = nullptr;
    engine::ui::Text* floorText = nullptr;

    void Initialize(ManagerProfile* shown, Location location, double totalExtraction, std::int32_t level);
    // Shows the floor number of a kitchen row (floor from 0); a negative floor hides it.
    void ShowFloor(std::int32_t floor);
    // Activates the row's manager when it is seated and ready; otherwise does nothing.
    void ManagerActivate();
    // Whether the row's manager is seated here and ready.
    bool CanActivate() const;

    void OnDisable() override;

  private:
    void ShowReady(bool ready);
};

}  // namespace game
