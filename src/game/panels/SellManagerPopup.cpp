/*
 * Asks how a manager is to be sold and runs the caller's answer. Show stores one callback per
 * answer, fills in the manager's details and opens the popup; Sell runs the chosen callback and
 * then ends in Cancel, which clears both and hides the popup. The sale itself lives in the
 * callbacks, so this panel changes neither cash nor roster.
 */
#include "game/panels/SellManagerPopup.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/ManagerProfile.h"
#include "game/panels/ManagerItem.h"
#include "game/panels/ManagerPanelConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"

namespace game {

void SellManagerPopup::Show(const ManagerProfile& profile, std::function<void()> sellHalf,
                            std::function<void()> sellFull) {
    // Both callbacks are replaced together, so no answer from an earlier showing can act on the
    // manager shown now.
    onSellHalf = std::move(sellHalf);
    onSellFull = std::move(sellFull);
    const GameProcess& rules = GameProcess::Instance();
    if (skillIamge != nullptr) {
        skillIamge->sprite = rules.GetManagerSkillSprite(profile.skill, true);
    }
    if (avatarImage != nullptr) {
        avatarImage->sprite = rules.GetManagerAvatarSprite(profile.experience);
    }
    GameUtilities::Currencies::ToText(price, profile.price);
    // Each answer names what it pays, worked out as the sale itself works it out.
    const auto paid = [](std::string_view lead, double refund) {
        // The lead is a view, so it is copied into a string before the sign and amount are
        // appended.
        return std::string(lead) + std::string(strings::kCashSign) +
               GameUtilities::Currencies::Convert(refund);
    };
    GameUtilities::String::ToText(
        halfLabel, paid(strings::kSellHalf, Rounding::HalfEven(profile.price / managers::kSaleDivisor)));
    GameUtilities::String::ToText(fullLabel, paid(strings::kSellFull, Rounding::HalfEven(profile.price)));
    ManagerItem::ShowGrade(experience, profile.experience);
    GameUtilities::String::ToText(duration, ManagerItem::DurationText(profile));
    GameUtilities::String::ToText(effective, ManagerItem::EffectiveText(profile));
    SoundManager::Instance().Play(sounds::kPanelOpen);
    engine::SetShown(popup, true);
}

void SellManagerPopup::Sell(bool value) {
    // The action runs once: Cancel forgets both, so a second press sells nothing.
    const std::function<void()> action = value ? onSellFull : onSellHalf;
    // The local copy keeps the callable alive while it runs, even if it cancels or reopens this
    // panel. An empty one is skipped, as calling it would throw.
    if (action) {
        action();
    }
    if (value) {
        Tracking::Ads_Impress(managers::kAdsType, managers::kAdsSell);
    }
    Cancel();
}

void SellManagerPopup::Cancel() {
    // Clearing the callbacks also releases whatever they captured.
    onSellHalf = nullptr;
    onSellFull = nullptr;
    engine::SetShown(popup, false);
}

}  // namespace game
