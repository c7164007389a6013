#pragma once

#include <string>
#include <string_view>

#include "game/data/Enumerations.h"

namespace engine::ui {
class Text;
}

namespace game {

struct ManagerProfile;

// The texts that describe a hired manager wherever one is shown (the manager panel, the sale
// panel, the overview): the grade's name in its colour and outline, "Lasts 1m30s",
// "x2 cooking speed".
class ManagerTexts {
  public:
    static void ShowGrade(engine::ui::Text* text, Experience experience);
    static std::string DurationText(const ManagerProfile& shown);
    static std::string EffectiveText(const ManagerProfile& shown);
    static std::string_view ExperienceName(Experience experience);
};

}  // namespace game
