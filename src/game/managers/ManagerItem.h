#pragma once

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
};

}  // namespace game
