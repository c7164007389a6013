#pragma once

#include <string>
#include <string_view>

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

struct ManagerProfile;

// One entry of the manager panel: the assigned manager (with unassign and activate buttons)
// or a roster manager (with assign and sell buttons).
class ManagerItem : public engine::Behaviour {
  public:
    ManagerProfile* profile = nullptr;
    engine::Object* assignedLayout = nullptr;
    engine::Object* unassignLayout = nullptr;
    engine::ui::Picture* skillImage = nullptr;
    engine::ui::Picture* avatarImage = nullptr;
    engine::ui::Text* durationText = nullptr;
    engine::ui::Text* effectiveText = nullptr;
    engine::ui::Text* experienceText = nullptr;

    void Initialize(ManagerProfile& shown);
    void Assign();
    void Unassign();
    void Sell();
    void Activate();

    // The texts of a manager, shared with the sale panel: the grade's name in its colour and
    // outline, "Lasts 1m30s", "x2 cooking speed".
    static void ShowGrade(engine::ui::Text* text, Experience experience);
    static std::string DurationText(const ManagerProfile& shown);
    static std::string EffectiveText(const ManagerProfile& shown);
    static std::string_view ExperienceName(Experience experience);
};

}  // namespace game
