/*
 * Turns the time since the saved stamp into a cash offer on a panel and pays that offer out. Show
 * computes the amount with Factor and leaves it in offlineCashGain; Close pays it through the coin
 * pool, clears it, tells the listeners and schedules a save. DoubleReward and Settle both end in
 * Close, with the doubled and the plain factor, so the check for an open panel sits in one place.
 */
#include "game/boosts/OfflinePopup.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "game/boosts/BoostsConstants.h"
#include "game/data/Boost.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/ShellLink.h"
#include "game/presentation/AdService.h"
#include "game/presentation/CoinItemPool.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using Text = GameUtilities::String;

}  // namespace

Database& OfflinePopup::Data() {
    // The pointer is looked up once and kept, and Factor reads the field directly, so Show calls
    // Data before it asks for the factor.
    if (database == nullptr) {
        database = &DataManager::Instance().database;
    }
    return *database;
}

void OfflinePopup::Start() {
    if (auto* data = app().FindObjectOfType<DataManager>()) {
        // Settling goes through the same Close as the button, so an offer still open at that
        // moment is paid at factor one.
        data->onSettle.Add([this] { Settle(); });
    }
    Show();
}

void OfflinePopup::OnApplicationPause(bool paused) {
    if (!paused) {
        Show();
    }
}

double OfflinePopup::Factor() const {
    if (database == nullptr || database->restaurant.empty() || config == nullptr) {
        return boosts::kNeutralFactor;
    }
    const Restaurant& played = database->played();
    const auto& packs = database->nonConsume;
    const bool pack = std::find(packs.begin(), packs.end(), boosts::kOfflinePackId) != packs.end();
    const double offline = pack ? config->boost.offlineBoostEffective : boosts::kNeutralFactor;
    double items = 0.0;
    for (const Boost& b : played.boost.boosts) {
        items += b.effective;
    }
    // With no item boosts the sum is 0 and would wipe out the whole product, so one stands in.
    // Boosts of 2 and 3 with an ad factor of 2 and no pack give 1 * 5 * 2 = 10.
    if (items == 0.0) {
        items = boosts::kNeutralFactor;
    }
    const double ad =
        played.boost.boostRemaining != 0 ? config->boost.boostIncomeEffective : boosts::kNeutralFactor;
    return offline * items * ad;
}

void OfflinePopup::Show() {
    Database& data = Data();
    if (config == nullptr || data.restaurant.empty()) {
        return;
    }
    const Restaurant& played = data.played();
    // The saved time only moves forward (ClockRule::Saved): a clock set back is no time away,
    // and forward again pays only the time since the latest save. Nothing pending is taken.
    const std::int32_t away = ClockRule::Elapsed(played.dateTime, app().clock());
    if (away <= 0 || played.idleCash == boosts::kNoIdleCash || away < config->general.minOfflineTime) {
        return;
    }
    // With a longest paid absence of 7200 seconds, 10000 seconds away pay for 7200; the panel text
    // then names both times.
    const std::int32_t paid = std::min(away, config->general.maxOfflineTime);
    awaySeconds = away;
    paidSeconds = paid;
    // Kept undoubled, because Close applies the collect factor itself.
    offlineCashGain = played.idleCash * static_cast<double>(paid) * Factor();

    GameUtilities::Currencies::ToText(offlineCash, offlineCashGain);
    Text::ToText(rewardedCash,
                 GameUtilities::Currencies::Convert(offlineCashGain * boosts::kOfflineRewardFactor));
    std::string said(strings::kOfflineAwayPrefix);
    said += GameUtilities::DateTime::Convert(away);
    said += strings::kOfflineAwaySuffix;
    if (paid < away) {
        said += strings::kOfflineCappedPrefix;
        said += GameUtilities::DateTime::Convert(paid);
        said += strings::kOfflineCappedSuffix;
    }
    Text::ToText(awayText, said);
    engine::SetShown(popup, true);
}

void OfflinePopup::Close(std::int32_t factor) {
    // Only an amount the panel still offers is paid, and only once.
    if (popup != nullptr && !popup->activeSelf()) {
        return;
    }
    const double paid = offlineCashGain * factor;
    if (coinItemPool != nullptr && targetCoinLabel != nullptr && paid != 0.0) {
        coinItemPool->Pool(*targetCoinLabel, paid);
    }
    // The panel is hidden and the amount cleared before the listeners run, so a further Close
    // finds a hidden panel and returns.
    engine::SetShown(popup, false);
    offlineCashGain = boosts::kNoOfflineCash;
    onCollected.Invoke(awaySeconds, paid);
    StartRoutine(SaveData());
}

void OfflinePopup::DoubleReward() {
    if (adService == nullptr) {
        return;
    }
    // The payment waits for the service's callback. Close checks the panel again then, so an offer
    // collected in the meantime is not paid a second time.
    adService->Play(AdReward::OfflineDouble, [this] { Close(boosts::kOfflineDoubleFactor); });
}

engine::Routine OfflinePopup::SaveData() {
    co_await engine::Wait{boosts::kOfflineSaveDelay};
    ShellLink::RequestSave();
}

void OfflinePopup::Settle() {
    if (popup == nullptr || !popup->activeSelf()) {
        return;
    }
    Close(boosts::kOfflineCollectFactor);
    // Comes after Close, which hands the coins to the pool, so the pool has this payout when it is
    // told to settle.
    if (coinItemPool != nullptr) {
        coinItemPool->Settle();
    }
}

}  // namespace game
