#include "game/presentation/AdService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/presentation/Notification.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameUtilities.h"
#include "game/rules/Rounding.h"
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
}

void AdService::Save() const {
    if (config != nullptr) {
        shell::PlayerPrefsHelper::SetString(StoreKey(*config), watched_.ToJson());
    }
}

AdWatch& AdService::Watch(AdReward reward) {
    Load();
    return watched_.Of(reward);
}

const std::string& AdService::Today() const {
    const engine::Clock& clock = app().clock();
    const engine::Clock::TimePoint now = clock.Now();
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

std::int32_t AdService::SecondsSince(AdReward reward, const std::string& stamp) const {
    if (stamp.empty()) {
        return 0;
    }
    ReadStamp& read = stamps_[static_cast<std::size_t>(reward)];
    if (read.text != stamp) {
        read.text = stamp;
        read.point = engine::DateTimeText::Parse(stamp);
    }
    if (!read.point) {
        return 0;
    }
    const double seconds = static_cast<double>((app().clock().Now() - *read.point).count());
    return Rounding::TruncateToInt32(Rounding::HalfEven(seconds));
}

std::int32_t AdService::Settle(AdReward reward, AdWatch& w, const std::string& today) const {
    // Records from a clock that stood ahead of today's (set back since, or a damaged store)
    // must not lock a reward away until that time comes: a stamp in the future counts as
    // watched now, so one whole cooldown runs from here, and a day ahead, or one that is not a
    // date, counts as today.
    bool changed = false;
    std::int32_t since = 0;
    if (!w.lastTime.empty()) {
        since = SecondsSince(reward, w.lastTime);
        if (since < 0) {
            w.lastTime = app().clock().NowText();
            changed = true;
            since = SecondsSince(reward, w.lastTime);
        }
    }
    if (!w.day.empty() && (w.day.size() != today.size() || w.day > today)) {
        w.day = today;
        changed = true;
    }
    if (changed) {
        Save();
    }
    return since;
}

AdService::Status AdService::StatusOf(AdReward reward) const {
    Status status;
    if (config == nullptr) {
        return status;
    }
    const Configuration::AdLimit& limit = config->ads.Of(reward);
    Load();
    AdWatch& w = watched_.Of(reward);
    const std::string& today = Today();
    const std::int32_t sinceWatched = Settle(reward, w, today);
    // A day that has passed starts the count afresh.
    const std::int32_t watchedToday = w.day.empty() || w.day < today ? 0 : std::max(w.watched, 0);
    status.leftToday = std::max(0, limit.dailyCap - watchedToday);
    if (!w.lastTime.empty()) {
        const std::int32_t cooldown = std::max(limit.cooldown, 0);
        const std::int32_t since = std::max(sinceWatched, 0);
        status.cooldownLeft = std::clamp(cooldown - since, 0, cooldown);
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
    const std::string today = Today();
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
}

}  // namespace game
