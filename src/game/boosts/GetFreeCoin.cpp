#include "game/boosts/GetFreeCoin.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostsConstants.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/FreeCoinData.h"
#include "game/presentation/AdService.h"
#include "game/presentation/Notification.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameUtilities.h"

namespace game {

namespace {

using engine::SetShown;
using Text = GameUtilities::String;

}  // namespace

void GetFreeCoin::Awake() {
    countdown_.onStart = [this] { cooldown = true; };
    countdown_.onTick = [this] { GameUtilities::DateTime::ToText(watchAdsRemaining, remaining_); };
    countdown_.onDone = [this] {
        // A new series begins.
        cooldown = false;
        SetShown(watchAdsLabel, true);
        if (watchAdsRemaining != nullptr) {
            SetShown(&watchAdsRemaining->object(), false);
        }
        freeCoinData->watchAds = 0;
    };
}

void GetFreeCoin::Start() {
    if (freeCoinData == nullptr) {
        freeCoinData = &DataManager::Instance().database.freeCashData;
    }
    FreeCashValidate();
}

void GetFreeCoin::OnApplicationPause(bool paused) {
    if (paused) {
        if (cooldown) {
            StopRoutine(cooldowing);
            cooldown = false;
        }
        return;
    }
    // Back from the background: the claim may have come back and the cooldown run out.
    FreeCashValidate();
}

bool GetFreeCoin::LimitReached() const {
    return config != nullptr && freeCoinData != nullptr &&
           freeCoinData->watchAds >= config->freeCash.watchAdLimited;
}

void GetFreeCoin::FreeCashValidate() {
    if (freeCoinData == nullptr) {
        return;
    }
    FreeCoinData& data = *freeCoinData;
    // The free claim comes back a day after it was taken, by the clock rule: a claim stamped a
    // little ahead (the clock set back) stays where it is, so setting the clock back and
    // forward again does not bring it back; one stamped far ahead counts as taken now.
    if (!data.free && !data.lastTimeGetFree.empty()) {
        const engine::Clock& clock = app().clock();
        data.lastTimeGetFree = ClockRule::Kept(data.lastTimeGetFree, clock);
        if (ClockRule::Elapsed(data.lastTimeGetFree, clock) >= boosts::kFreeCashRenewSeconds) {
            data.free = true;
        }
    }
    SetShown(freeCashButton, data.free);
    SetShown(watchAdsButton, !data.free);
    for (engine::Object* marker : notification) {
        SetShown(marker, data.free);
    }
    const bool limit = LimitReached();
    SetShown(watchAdsLabel, !limit);
    if (watchAdsRemaining != nullptr) {
        SetShown(&watchAdsRemaining->object(), limit);
    }
    if (limit && !cooldown) {
        cooldowing = Cooldown();
    }
    // The advert button's look follows the series at once, not at the next status refresh.
    if (adService != nullptr) {
        adService->Refresh();
    }
}

void GetFreeCoin::Pay() {
    const std::int32_t bonus = config != nullptr ? config->freeCash.diamondBonus : 0;
    if (setDiamond) {
        setDiamond(bonus);
    }
    if (Notification::instance != nullptr) {
        Notification::instance->Warning(std::string(strings::kDiamondsPaid1) + std::to_string(bonus) +
                                        std::string(strings::kDiamondsPaid2));
    }
    SoundManager::Instance().Play(sounds::kCoinShower);
}

void GetFreeCoin::GetFreeCash() {
    if (freeCoinData == nullptr || !freeCoinData->free) {
        return;  // one claim per renewal, however often the button is pressed
    }
    freeCoinData->free = false;
    freeCoinData->lastTimeGetFree = app().clock().NowText();
    Pay();
    FreeCashValidate();
}

void GetFreeCoin::WatchAdsButton() {
    if (freeCoinData == nullptr || LimitReached() || adService == nullptr) {
        return;
    }
    adService->Play(AdReward::Diamonds, [this] { WatchAdsFreeCash(); });
}

void GetFreeCoin::WatchAdsFreeCash() {
    if (freeCoinData == nullptr || config == nullptr || LimitReached()) {
        return;
    }
    FreeCoinData& data = *freeCoinData;
    data.watchAds += 1;
    if (data.watchAds == config->freeCash.watchAdLimited) {
        data.lastTimeWatchAd = app().clock().NowText();
    }
    Pay();
    FreeCashValidate();
    Tracking::Ads_Impress(boosts::kAdsType, boosts::kFreeCashAdsPosition);
}

engine::RoutineHandle GetFreeCoin::Cooldown() {
    const std::int32_t limit = config != nullptr ? std::max(config->freeCash.cooldownPerAds, 0) : 0;
    // Measured from the saved stamp, so the time the game was closed counts too; a stamp in the
    // future is no time yet (and one far ahead is stored as now), by the clock rule. Both terms
    // are at least zero, so the difference cannot overflow.
    const engine::Clock& clock = app().clock();
    freeCoinData->lastTimeWatchAd = ClockRule::Kept(freeCoinData->lastTimeWatchAd, clock);
    const std::int32_t elapsed = ClockRule::Elapsed(freeCoinData->lastTimeWatchAd, clock);
    remaining_ = std::clamp(limit - elapsed, 0, limit);
    return countdown_.Start(remaining_);
}

}  // namespace game
