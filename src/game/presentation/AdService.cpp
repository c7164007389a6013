#include "game/presentation/AdService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/ClockRule.h"
#include "game/data/Configuration.h"
#include "game/presentation/Notification.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameUtilities.h"
#include "store/PlayerPrefsHelper.h"

namespace game {

namespace {

using Text = GameUtilities::String;

}  // namespace

std::string AdService::StoreKey(const Configuration& config) {
    return config.general.dataName + std::string(presentation::kAdStoreSuffix);
}

void AdService::Load() const {
    if (loaded_ || config == nullptr) {
        return;
    }
    watched_ = AdWatchData::FromJson(shell::PlayerPrefsHelper::GetString(StoreKey(*config), "{}"));
    loaded_ = true;
    ++revision_;
}

void AdService::Save() const {
    if (config != nullptr) {
        shell::PlayerPrefsHelper::SetString(StoreKey(*config), watched_.ToJson());
    }
}

AdWatch& AdService::Watch(AdReward reward) {
    Load();
    ++revision_;  // the caller changes the record
    return watched_.Of(reward);
}

const std::string& AdService::Today(engine::Clock::TimePoint now) const {
    const engine::Clock& clock = app().clock();
    const std::chrono::sys_days days = std::chrono::floor<std::chrono::days>(now + clock.UtcOffset(now));
    const std::int64_t number = days.time_since_epoch().count();
    if (number != todayNumber_ || todayText_.empty()) {
        const std::chrono::year_month_day day{days};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        todayText_ = text;
        todayNumber_ = number;
    }
    return todayText_;
}

std::int32_t AdService::SecondsSince(AdReward reward, const std::string& stamp,
                                     engine::Clock::TimePoint now) const {
    if (stamp.empty()) {
        return 0;
    }
    ReadStamp& read = stamps_[static_cast<std::size_t>(reward)];
    if (read.text != stamp) {
        read.text = stamp;
        read.point = engine::DateTimeText::Parse(stamp);
    }
    return SecondsSince(read, now);
}

std::int32_t AdService::SecondsSince(const ReadStamp& read, engine::Clock::TimePoint now) {
    if (!read.point) {
        return 0;
    }
    // Whole seconds already, subtracted by the clock rule so that no stamp can overflow them;
    // only the int32 bounds remain of the conversion.
    const std::int64_t seconds = ClockRule::Between(*read.point, now);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool AdService::Settle(AdWatch& w, std::int32_t since, const std::string& today) const {
    // Records from a clock that stood ahead of today's follow the clock rule: a stamp a little
    // ahead (the clock set back) stays, so setting the clock back and forward again neither
    // ends a cooldown nor starts a new day's count; one far ahead (or a damaged store) counts
    // as watched now, so one whole cooldown runs from here and its day is today.
    bool stampChanged = false;
    bool changed = false;
    if (!w.lastTime.empty() && since < 0) {
        std::string kept = ClockRule::Kept(w.lastTime, app().clock());
        if (kept != w.lastTime) {
            w.lastTime = std::move(kept);
            stampChanged = changed = true;
        }
    }
    const bool dayAhead = !w.day.empty() && w.day > today && (stampChanged || w.lastTime.empty());
    if (!w.day.empty() && (w.day.size() != today.size() || dayAhead)) {
        w.day = today;
        changed = true;
    }
    if (changed) {
        ++revision_;
        Save();
    }
    return stampChanged;
}

AdService::Status AdService::StatusOf(AdReward reward) const {
    Status status;
    if (config == nullptr) {
        return status;
    }
    const Configuration::AdLimit& limit = config->ads.Of(reward);
    Load();
    AdWatch& w = watched_.Of(reward);
    // One reading of the clock serves the whole status: the stamp's age and today's date.
    const engine::Clock::TimePoint now = app().clock().Now();
    const std::string& today = Today(now);
    Settled& settled = settled_[static_cast<std::size_t>(reward)];
    std::int32_t since = 0;
    if (settled.revision == revision_ && settled.day == todayNumber_) {
        // The record and the day are as when it was last settled: the day needs no settling
        // again, and the stamp read then is the one the record holds.
        since = settled.stamped ? SecondsSince(stamps_[static_cast<std::size_t>(reward)], now) : 0;
    }
    if (settled.revision != revision_ || settled.day != todayNumber_ || since < 0) {
        since = SecondsSince(reward, w.lastTime, now);
        if (Settle(w, since, today)) {
            since = SecondsSince(reward, w.lastTime, now);
        }
        // A day that has passed starts the count afresh.
        settled = {revision_, todayNumber_, w.day.empty() || w.day < today ? 0 : std::max(w.watched, 0),
                   !w.lastTime.empty()};
    }
    const std::int32_t watchedToday = settled.watchedToday;
    status.leftToday = std::max(0, limit.dailyCap - watchedToday);
    if (settled.stamped) {
        const std::int32_t cooldown = std::max(limit.cooldown, 0);
        status.cooldownLeft = std::clamp(cooldown - std::max(since, 0), 0, cooldown);
    }
    return status;
}

std::string AdService::StatusText(AdReward reward) const {
    std::string text;
    WriteStatus(reward, text);
    return text;
}

void AdService::WriteStatus(AdReward reward, std::string& out) const {
    WriteStatus(reward, StatusOf(reward), out);
}

void AdService::WriteStatus(AdReward reward, const Status& status, std::string& out) const {
    out.clear();
    if (status.leftToday == 0) {
        out += strings::kAdNoneLeft;
        return;
    }
    if (status.cooldownLeft > 0) {
        out += strings::kAdReadyIn;
        GameUtilities::DateTime::Append(status.cooldownLeft, out);
        return;
    }
    out += std::to_string(status.leftToday);
    if (config != nullptr) {
        out += strings::kAdLeftOf;
        out += std::to_string(config->ads.Of(reward).dailyCap);
    }
    out += strings::kAdLeftToday;
}

bool AdService::Play(AdReward reward, std::function<void()> grant) {
    if (playing_ || config == nullptr) {
        return false;
    }
    const Status status = StatusOf(reward);
    if (!status.Available()) {
        if (Notification::instance != nullptr) {
            Notification::instance->Warning(status.leftToday == 0
                                                ? std::string(strings::kAdNoMoreToday)
                                                : std::string(strings::kAdNotYet) +
                                                      GameUtilities::DateTime::Convert(status.cooldownLeft));
        }
        SoundManager::Instance().Play(sounds::kWarning);
        return false;
    }
    playing_ = true;
    finished_ = false;
    playingReward_ = reward;
    grant_ = std::move(grant);
    const std::int32_t seconds = std::max(config->ads.advertDuration, 0);
    if (seconds == 0) {
        // An advert of no length shows nothing: the reward is paid at once.
        Finish();
        CloseAdvert();
        return true;
    }
    Text::ToText(closeLabel, strings::kAdvertSkip);
    if (overlay != nullptr) {
        // Over every panel, the one that asked for it included.
        overlay->SetSiblingIndex(presentation::kFrontSibling);
        overlay->SetActive(true);
    }
    Tracking::Ads_Status(presentation::kAdsType, presentation::kAdsActionShow, presentation::kAdsPosition,
                         presentation::kAdsStatusStarted);
    advertLeft_ = seconds;
    advert_ = countdown_.Start(advertLeft_);
    return true;
}

void AdService::Finish() {
    // The advert was watched: it counts against the reward's limits, and the reward is paid.
    AdWatch& w = Watch(playingReward_);
    const std::string today = Today(app().clock().Now());
    w.watched = w.day == today ? w.watched + 1 : 1;
    w.day = today;
    w.lastTime = app().clock().NowText();
    Save();
    finished_ = true;
    Text::ToText(countdownText, strings::kAdvertDone);
    Text::ToText(closeLabel, strings::kAdvertClose);
    std::function<void()> grant = std::move(grant_);
    grant_ = nullptr;
    if (grant) {
        grant();
    }
    Refresh();
}

void AdService::CloseAdvert() {
    if (!playing_) {
        return;
    }
    if (!finished_) {
        StopRoutine(advert_);
        grant_ = nullptr;
    }
    playing_ = false;
    finished_ = false;
    engine::SetShown(overlay, false);
}

void AdService::Bind(AdReward reward, engine::ui::Text* status, engine::ui::Picture* face,
                     std::function<bool()> heldBack) {
    if (status == nullptr) {
        return;
    }
    bindings_.push_back(
        {reward, status, face, face != nullptr ? face->sprite : std::string(), std::move(heldBack)});
    const Status now = StatusOf(reward);
    WriteStatus(reward, now, line_);
    Text::ToText(status, line_);
    ShowFace(bindings_.back(), now);
}

void AdService::ShowFace(const Binding& binding, const Status& status) const {
    if (binding.face == nullptr || disableSprite.empty()) {
        return;
    }
    const bool usable = status.Available() && !(binding.heldBack && binding.heldBack());
    const std::string& look = usable ? binding.enableSprite : disableSprite;
    if (binding.face->sprite != look) {
        binding.face->sprite = look;
    }
}

void AdService::Refresh() {
    for (const Binding& b : bindings_) {
        const bool shown = b.status->object().activeInHierarchy();
        if (!shown && b.face == nullptr) {
            continue;
        }
        const Status status = StatusOf(b.reward);
        // A hidden button's face is kept right as well, so a panel opens with it as it is.
        ShowFace(b, status);
        if (!shown) {
            continue;
        }
        WriteStatus(b.reward, status, line_);
        if (b.status->text() != line_) {
            Text::ToText(b.status, line_);
        }
    }
}

void AdService::Awake() {
    FirstInstance<AdService>::Awake();
    countdown_.onTick = [this] {
        Text::ToText(countdownText, std::string(strings::kAdvertCountdown) + std::to_string(advertLeft_));
    };
    countdown_.onDone = [this] { Finish(); };
}

void AdService::Start() {
    Load();
    Refresh();
}

void AdService::Update() {
    // The status lines count their cooldowns down in whole seconds.
    if (time().time >= nextRefresh_) {
        nextRefresh_ = time().time + presentation::kAdRefreshSeconds;
        Refresh();
    }
    UpdateFrom(nextRefresh_);
}

}  // namespace game
