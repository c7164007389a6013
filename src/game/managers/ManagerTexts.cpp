/*
 * Builds the display texts of a hired manager from its grade and skill. Numbers and colours come
 * from GameProcess, wording from tables in the strings namespace that are indexed by the
 * enumeration values, so table order must follow the enumerations.
 */
#include "game/managers/ManagerTexts.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/data/ManagerProfile.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

std::string_view ManagerTexts::ExperienceName(Experience experience) {
    // A value outside the table, as a damaged save could hold, gives an empty name instead of
    // reading past its end.
    const auto index = static_cast<std::size_t>(experience);
    return index < strings::kManagerGrades.size() ? strings::kManagerGrades[index] : std::string_view{};
}

void ManagerTexts::ShowGrade(engine::ui::Text* text, Experience experience) {
    if (text == nullptr) {
        return;
    }
    const GameProcess& rules = GameProcess::Instance();
    GameUtilities::String::ToText(text, ExperienceName(experience));
    text->color = rules.GetManagerTextColor(experience);
    // The outline is optional: a text without one only gets the grade's name and colour.
    if (auto* outline = text->object().GetComponent<engine::ui::Outline>()) {
        outline->effectColor = rules.GetManagerBorderColor(experience);
    }
}

std::string ManagerTexts::DurationText(const ManagerProfile& shown) {
    const std::int32_t duration =
        GameProcess::Instance().GetManagerSkillDuration(shown.experience, shown.skill);
    return std::string(strings::kManagerDurationPrefix) + GameUtilities::DateTime::Convert(duration);
}

std::string ManagerTexts::EffectiveText(const ManagerProfile& shown) {
    const std::int32_t effective =
        GameProcess::Instance().GetManagerSkillEffective(shown.experience, shown.skill);
    const auto index = static_cast<std::size_t>(shown.skill);
    // An unknown skill gets empty wording, leaving just the number. Otherwise the number goes
    // between prefix and suffix, so 2 can read "x2 cooking speed".
    const strings::SkillText texts = index < strings::kManagerSkillTexts.size()
                                         ? strings::kManagerSkillTexts[index]
                                         : strings::SkillText{};
    std::string text(texts.prefix);
    text += std::to_string(effective);
    text += texts.suffix;
    return text;
}

}  // namespace game
