/*
 * Draws one manager's entry and turns its buttons into requests to the manager panel or to the
 * manager's slot. Initialize ties the entry to a profile, and the button methods act on that
 * profile. Assign and Unassign set the profile's flag, let ManagerPopup do the move, and then read
 * the flag back to learn the outcome. Entries are pooled by the panel, so one object can show
 * different managers over time.
 */
#include "game/panels/ManagerItem.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/chain/RestaurantController.h"
#include "game/data/ManagerProfile.h"
#include "game/managers/ManagerController.h"
#include "game/managers/ManagerTexts.h"
#include "game/managers/ManagersConstants.h"
#include "game/panels/ManagerPanelConstants.h"
#include "game/panels/ManagerPopup.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"

namespace game {

// The manager texts are shared with the sale panel and the overview.
std::string_view ManagerItem::ExperienceName(Experience experience) {
    return ManagerTexts::ExperienceName(experience);
}

void ManagerItem::ShowGrade(engine::ui::Text* text, Experience experience) {
    ManagerTexts::ShowGrade(text, experience);
}

std::string ManagerItem::DurationText(const ManagerProfile& shown) {
    return ManagerTexts::DurationText(shown);
}

std::string ManagerItem::EffectiveText(const ManagerProfile& shown) {
    return ManagerTexts::EffectiveText(shown);
}

void ManagerItem::Initialize(ManagerProfile& shown) {
    profile = &shown;
    // The assign flag picks one of two button groups, so it must be settled before an entry is
    // initialized.
    engine::SetShown(assignedLayout, shown.assign);
    engine::SetShown(unassignLayout, !shown.assign);
    const GameProcess& rules = GameProcess::Instance();
    if (skillImage != nullptr) {
        skillImage->sprite = rules.GetManagerSkillSprite(shown.skill, shown.state == ManagerState::Ready);
    }
    if (avatarImage != nullptr) {
        avatarImage->sprite = rules.GetManagerAvatarSprite(shown.experience);
    }
    ShowGrade(experienceText, shown.experience);
    GameUtilities::String::ToText(durationText, DurationText(shown));
    GameUtilities::String::ToText(effectiveText, EffectiveText(shown));
}

void ManagerItem::Assign() {
    if (profile == nullptr || profile->assign) {
        return;
    }
    // Set ahead of the call, and ManagerPopup::Assign clears it again when no slot can take the
    // manager.
    profile->assign = true;
    ManagerPopup::Instance().Assign(*profile);
    // The entry hides only after the panel has made the new one. The pool reuses hidden entries,
    // so hiding first could hand this same object to the seated area and then hide it there. A
    // refused manager keeps its entry.
    if (profile->assign) {
        object().SetActive(false);
    }
    Tracking::UI_Interaction(managers::kTrackPanel, managers::kTrackAssign);
}

void ManagerItem::Unassign() {
    if (profile == nullptr || !profile->assign) {
        return;
    }
    // Cleared before the panel draws the roster entry, which reads the flag to choose its buttons.
    // This entry stays visible until then, so the pool cannot pick it.
    profile->assign = false;
    ManagerPopup::Instance().Unassign(*profile);
    if (!profile->assign) {
        object().SetActive(false);
    }
    Tracking::UI_Interaction(managers::kTrackPanel, managers::kTrackUnassign);
}

void ManagerItem::Sell() {
    // Only a roster manager is for sale: a sale does not empty the slot a manager sits in.
    if (profile == nullptr || profile->assign) {
        return;
    }
    // The entry's object goes along so that the panel can hide it once the sale is made. The press
    // is tracked here even if the sale is later cancelled.
    ManagerPopup::Instance().SellConfirm(*profile, object());
    Tracking::UI_Interaction(managers::kTrackPanel, managers::kTrackSell);
}

void ManagerItem::Activate() {
    if (profile == nullptr || profile->state != ManagerState::Ready || !profile->assign) {
        return;
    }
    // The slot must refer to this same profile, compared by address, or the press would activate
    // someone else.
    ManagerController* slot = GameManager::Instance().SlotFor(*profile);
    if (slot == nullptr || slot->managerProfile != profile) {
        return;
    }
    slot->ManagerActivate();
    // Initialize is not run again here, so the picture is switched to its not-ready form by hand.
    if (skillImage != nullptr) {
        skillImage->sprite = GameProcess::Instance().GetManagerSkillSprite(profile->skill, false);
    }
    Tracking::UI_Interaction(managers::kTrackPanel, managers::kTrackActivate);
}

}  // namespace game
