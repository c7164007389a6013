/*
 * Fills one row of the overview panel for a station and lets the player activate its manager from
 * there. Initialize stores the profile and draws the row; ManagerActivate checks that profile
 * against the station's slot, then passes the request to the slot's ManagerController. The row
 * holds pointers to the profile and slot and owns neither.
 */
#include "game/managers/OverviewItem.h"

#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/ManagerProfile.h"
#include "game/managers/ManagerController.h"
#include "game/managers/ManagerTexts.h"
#include "game/managers/OverviewConstants.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/FigureText.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

// An unknown location gives an empty name, so the heading then begins with the separator.
std::string_view StationName(Location location) {
    const auto index = static_cast<std::size_t>(location);
    return index < strings::kOverviewStations.size() ? strings::kOverviewStations[index] : std::string_view{};
}

}  // namespace

void OverviewItem::Initialize(ManagerProfile* shown, Location location, double totalExtraction,
                              std::int32_t level) {
    // Stored before anything is drawn, because ShowReady and CanActivate read this member. It is
    // replaced even by null, so a row filled again does not keep its former manager.
    profile = shown;
    // A slot emptied since the game started holds no profile: it shows as a station without one.
    const bool assigned = shown != nullptr && shown->assign;
    engine::SetShown(assignLayout, assigned);
    engine::SetShown(unassignLayout, !assigned);

    std::string heading(StationName(location));
    heading += strings::kOverviewSeparator;
    heading += std::to_string(level);
    GameUtilities::String::ToText(title, heading);
    // The heading above is shown for every station; what follows reads the profile and needs an
    // assigned manager.
    if (!assigned) {
        return;
    }

    const GameProcess& rules = GameProcess::Instance();
    if (avatarImage != nullptr) {
        avatarImage->sprite = rules.GetManagerAvatarSprite(shown->experience);
    }
    ShowReady(shown->state == ManagerState::Ready);
    ManagerTexts::ShowGrade(experience, shown->experience);
    GameUtilities::String::ToText(performance, FigureText::Rate(totalExtraction));
    GameUtilities::String::ToText(duration, ManagerTexts::DurationText(*shown));
    GameUtilities::String::ToText(effective, ManagerTexts::EffectiveText(*shown));
}

// Floors count from 0 but are shown from 1, so floor 0 reads "1". A negative floor hides the
// badge, for a station that has no floor number.
void OverviewItem::ShowFloor(std::int32_t floor) {
    engine::SetShown(floorBadge, floor >= 0);
    if (floor >= 0) {
        GameUtilities::String::ToText(floorText, std::to_string(floor + 1));
    }
}

bool OverviewItem::CanActivate() const {
    // The slot must still hold this very profile: a row never activates a manager it does not show.
    return profile != nullptr && profile->assign && profile->state == ManagerState::Ready &&
           slot != nullptr && slot->hasManager && slot->managerProfile == profile;
}

void OverviewItem::ManagerActivate() {
    if (!CanActivate()) {
        return;
    }
    // The row can be redrawn first because CanActivate covers each condition the slot's own
    // ManagerActivate tests, so the activation will not be turned down.
    ShowReady(false);
    slot->ManagerActivate();
    Tracking::UI_Interaction(overview::kTrackPanel, overview::kTrackActivate);
}

// Only the two pictures change here; the profile's state is left to the slot. The skill picture
// needs a profile, the button picture does not.
void OverviewItem::ShowReady(bool ready) {
    if (skillImage != nullptr && profile != nullptr) {
        skillImage->sprite = GameProcess::Instance().GetManagerSkillSprite(profile->skill, ready);
    }
    if (activateImage != nullptr) {
        activateImage->sprite = ready ? enableSprite : disableSprite;
    }
}

// Destroys the row's whole object, so a panel opened again needs new rows.
void OverviewItem::OnDisable() {
    // The rows live inside the panel: closing it removes them.
    engine::Destroy(object());
}

}  // namespace game
