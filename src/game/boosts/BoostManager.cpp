#include "game/boosts/BoostManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/Boost.h"
#include "game/data/BoostData.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using engine::SetShown;

void SetShown(engine::ui::Picture* picture, bool shown) {
    if (picture != nullptr) {
        picture->object().SetActive(shown);
    }
}

void SetFill(engine::ui::Picture* picture, double amount) {
    if (picture != nullptr) {
        picture->fillAmount = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    }
}

// The panel's texts, written by their widgets when read: they are set every second of a boost
// and seldom read.

// "x4": the boosts' total factor.
void WriteMultiplier(double factor, int /*form*/, std::string& out) {
    out.assign(strings::kBoostMultiplierPrefix);
    out += std::to_string(static_cast<std::int32_t>(factor));
}

// "x4 income": the same factor in the panel, with what it multiplies.
void WritePanelMultiplier(double factor, int form, std::string& out) {
    WriteMultiplier(factor, form, out);
    out += strings::kBoostMultiplierSuffix;
}

// "First boost ends in 29m41s": the panel's time is the earliest end of every running boost,
// which is not the ad boost's time on the bar whenever an item boost runs beside it.
void WriteFirstEnd(double remaining, int /*form*/, std::string& out) {
    out.assign(strings::kBoostFirstEnd);
    GameUtilities::DateTime::Append(static_cast<std::int32_t>(remaining), out);
}

// What one more ad gives: the ad boost's factor (`effective`) for the time it adds.
void WriteDescription(double added, int effective, std::string& out) {
    out.assign(strings::kBoostDescription1);
    out += std::to_string(effective);
    out += strings::kBoostDescription2;
    GameUtilities::DateTime::Append(static_cast<std::int32_t>(added), out);
}

// The time bar's two parts in words: the time left, and the time the next ad lays over it.
void WriteBar(double remaining, int added, std::string& out) {
    out.assign(strings::kBoostBarAd);
    if (remaining > 0) {
        GameUtilities::DateTime::Append(static_cast<std::int32_t>(remaining), out);
        out += strings::kBoostBarLeft;
    }
    out += strings::kBoostBarNext1;
    GameUtilities::DateTime::Append(added, out);
    out += strings::kBoostBarNext2;
}

void SetNumber(engine::ui::Text* text, std::int32_t number, engine::ui::Text::Formatter formatter, int form) {
    if (text != nullptr) {
        text->SetNumber(number, formatter, form);
    }
}

}  // namespace

BoostManager::BoostManager() {
    countdown_.onStart = [this] { boosting = true; };
    countdown_.onTick = [this] { ShowRemaining(); };
    countdown_.onWaited = [this] { CountBoostsDown(); };
    countdown_.onDone = [this] { boosting = false; };
}

void BoostManager::OnApplicationPause(bool paused) {
    if (paused || boostData == nullptr) {
        return;
    }
    OfflineTimeCalculate();
    TotalEffectiveCompute();
}

void BoostManager::Initialize() {
    if (database == nullptr) {
        database = &DataManager::Instance().database;
    }
    if (database->restaurant.empty()) {
        return;
    }
    boostData = &database->played().boost;
    OfflineTimeCalculate();
    TotalEffectiveCompute();
    AdBoostPopupDisplay();
}

bool BoostManager::PackOwned() const {
    if (database == nullptr) {
        return false;
    }
    const std::vector<std::string>& packs = database->nonConsume;
    return std::find(packs.begin(), packs.end(), boosts::kBoostPackId) != packs.end();
}

void BoostManager::TotalEffectiveCompute() {
    if (boostData == nullptr || configuration == nullptr) {
        return;
    }
    const Configuration::Boost& tuning = configuration->boost;
    const RecordList<Boost>& items = boostData->boosts;

    std::int64_t itemFactor = 0;
    for (const Boost& b : items) {
        itemFactor += b.effective;
    }
    if (itemFactor == 0) {
        itemFactor = boosts::kNeutralFactor;
    }
    const bool pack = PackOwned();
    const std::int64_t packFactor = pack ? tuning.onlineBoostEffective : boosts::kNeutralFactor;
    const bool adRunning = boostData->boostRemaining > 0;
    const std::int64_t adFactor = adRunning ? tuning.boostIncomeEffective : boosts::kNeutralFactor;

    SetShown(boostBorder, adRunning);
    SetShown(boostVFX, adRunning);

    // Item factors are small and few; the clamp only keeps a damaged record from wrapping.
    const std::int64_t product = itemFactor * adFactor * packFactor;
    const std::int32_t before = totalEffective;
    totalEffective = static_cast<std::int32_t>(std::clamp<std::int64_t>(product, INT32_MIN, INT32_MAX));
    if (totalEffective != before) {
        onTotalEffectiveChange.Invoke(totalEffective);
    }

    if (mainScreenEffective != nullptr && mainScreenEffective->object().Parent() != nullptr) {
        mainScreenEffective->object().Parent()->SetActive(totalEffective > boosts::kNeutralFactor);
    }
    SetNumber(inventoryEffective, totalEffective, &WritePanelMultiplier, 0);
    SetNumber(mainScreenEffective, totalEffective, &WriteMultiplier, 0);

    // The time until the earliest running boost ends, read from the records every time: a
    // value kept from before would stay behind when a second ad lengthens the only boost.
    totalRemaining = 0;
    auto earliest = [this](std::int32_t remaining) {
        if (remaining > 0 && (totalRemaining == 0 || remaining < totalRemaining)) {
            totalRemaining = remaining;
        }
    };
    for (const Boost& b : items) {
        earliest(b.remaining);
    }
    earliest(boostData->boostRemaining);

    if (!boosting && totalRemaining > 0) {
        Boosting();
    }

    if (totalRemaining == 0) {
        GameUtilities::String::ToText(mainScreenRemaining, strings::kBoostNone);
        if (pack) {
            GameUtilities::String::ToText(inventoryRemaining, strings::kBoostPermanent);
        }
    }

    // The heading over the item slots stands only when an item is under it.
    if (itemsHeading != nullptr) {
        itemsHeading->SetActive(!items.empty() && !boostItem.empty());
    }
    for (std::size_t i = 0; i < boostItem.size(); ++i) {
        engine::Object* slot = boostItem[i];
        if (slot == nullptr) {
            continue;
        }
        const bool shown = i < items.size();
        slot->SetActive(shown);
        if (!shown) {
            continue;
        }
        engine::Object* iconObject = slot->Find(boosts::kSlotIconName);
        engine::ui::Picture* icon =
            iconObject != nullptr ? iconObject->GetComponent<engine::ui::Picture>() : nullptr;
        if (icon == nullptr) {
            continue;
        }
        const auto match = std::find_if(spriteBoost.begin(), spriteBoost.end(), [&](const SpriteBoost& s) {
            return s.effective == items[i].effective;
        });
        // Assigned in place: a conditional of the two would copy the name into a new string
        // every second of a boost.
        if (match != spriteBoost.end()) {
            icon->sprite = match->sprite;
        } else {
            icon->sprite.clear();
        }
        icon->SetNativeSize();
    }

    const bool enabled = totalRemaining > 0 || pack;
    SetShown(enablePanel, enabled);
    SetShown(disablePanel, !enabled);
}

void BoostManager::AddBoostItem(Boost boost) {
    if (boostData == nullptr) {
        return;
    }
    // A boost without time left would keep its factor for good: no countdown runs to end it.
    if (boost.remaining <= 0) {
        return;
    }
    for (Boost& running : boostData->boosts) {
        if (running.effective == boost.effective) {
            running.remaining += boost.remaining;
            TotalEffectiveCompute();
            return;
        }
    }
    boostData->boosts.push_back(boost);
    TotalEffectiveCompute();
}

void BoostManager::WatchAdBoost() {
    if (boostData == nullptr || configuration == nullptr) {
        return;
    }
    const Configuration::Boost& tuning = configuration->boost;
    boostData->boostRemaining += tuning.boostIncomeDuration;
    if (boostData->boostRemaining > tuning.boostIncomeMaxDuration) {
        boostData->boostRemaining = tuning.boostIncomeMaxDuration;
    }
    TotalEffectiveCompute();
    AdBoostPopupDisplay();
    Tracking::Ads_Impress(boosts::kAdsType, boosts::kAdsPosition);
}

void BoostManager::AdBoostPopupDisplay() {
    if (boostData == nullptr || configuration == nullptr) {
        return;
    }
    const Configuration::Boost& tuning = configuration->boost;
    const std::int32_t remaining = boostData->boostRemaining;
    // What one more ad would add without passing the cap.
    std::int32_t added = tuning.boostIncomeMaxDuration - remaining;
    if (tuning.boostIncomeDuration < added) {
        added = tuning.boostIncomeDuration;
    }
    added = std::max(added, 0);
    SetNumber(boostDescription, added, &WriteDescription, tuning.boostIncomeEffective);
    SetNumber(boostBarText, remaining, &WriteBar, added);

    const double cap = tuning.boostIncomeMaxDuration;
    SetFill(nextBoostFill,
            cap > 0 ? (remaining + static_cast<double>(tuning.boostIncomeDuration)) / cap : 0.0);
    SetFill(currentBoostFill, cap > 0 ? remaining / cap : 0.0);
}

void BoostManager::OfflineTimeCalculate() {
    if (boostData == nullptr) {
        return;
    }
    const std::string stamp =
        database != nullptr && !database->restaurant.empty() ? database->played().dateTime : std::string();
    // By the clock rule: a stamp in the future is no time away and never adds boost time.
    const std::int32_t elapsed = ClockRule::Elapsed(stamp, app().clock());
    if (elapsed < boostData->boostRemaining) {
        boostData->boostRemaining -= elapsed;
    } else {
        boostData->boostRemaining = 0;
    }
    for (Boost& b : boostData->boosts) {
        if (elapsed < b.remaining) {
            b.remaining -= elapsed;
        } else {
            b.remaining = 0;
        }
    }
    RemoveEnded();
}

void BoostManager::RemoveEnded() {
    RecordList<Boost>& items = boostData->boosts;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].remaining <= 0) {
            items.erase(i);
        }
    }
}

engine::RoutineHandle BoostManager::Boosting() {
    return countdown_.Start(totalRemaining);
}

void BoostManager::ShowRemaining() {
    AdBoostPopupDisplay();
    SetNumber(inventoryRemaining, totalRemaining, &WriteFirstEnd, 0);
    GameUtilities::DateTime::ToText(mainScreenRemaining, totalRemaining);
}

void BoostManager::CountBoostsDown() {
    if (boostData->boostRemaining > 0) {
        boostData->boostRemaining -= engine::Countdown::kTickSeconds;
    }
    for (Boost& b : boostData->boosts) {
        b.remaining -= engine::Countdown::kTickSeconds;
    }
    RemoveEnded();
    TotalEffectiveCompute();
}

void BoostManager::ShowPopup(bool /*value*/) {}

}  // namespace game
