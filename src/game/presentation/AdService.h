#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Countdown.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"
#include "game/data/AdReward.h"
#include "game/data/AdWatchData.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct Configuration;

// The rewarded advert. There is no ad network, so an advert is an overlay that counts a few
// seconds down; watched to its end it grants its reward, closed before, nothing. Every reward
// kind has a cooldown and a daily cap from the configuration; the service keeps when each was
// last watched in the player's store, refuses an advert that is not due, and keeps the status
// line of every reward button up to date. The first one made registers itself as `instance`.
class AdService : public engine::FirstInstance<AdService> {
  public:
    const Configuration* config = nullptr;

    engine::Object* overlay = nullptr;  // the advert, over everything else
    engine::ui::Text* countdownText = nullptr;
    engine::ui::Text* closeLabel = nullptr;  // "Skip" while it plays, "Close" after
    std::string disableSprite;               // a reward button's face while its advert cannot play

    // Where the reward stands now.
    struct Status {
        std::int32_t cooldownLeft = 0;  // seconds until the next advert may play
        std::int32_t leftToday = 0;     // adverts still allowed today
        bool Available() const { return cooldownLeft == 0 && leftToday > 0; }
    };
    Status StatusOf(AdReward reward) const;
    // The line a reward button shows: adverts left today, the time until the next, or none.
    std::string StatusText(AdReward reward) const;
    // The same, written into `out` (its room is reused, so a redraw need not allocate).
    void WriteStatus(AdReward reward, std::string& out) const;

    // Plays an advert for `reward`; `grant` runs once it has been watched to its end. Refused,
    // with a notice, while the reward cools down or its day's adverts are used up, and while
    // another advert plays.
    bool Play(AdReward reward, std::function<void()> grant);
    bool Playing() const { return playing_; }
    // The overlay's close button: before the end the advert is skipped and pays nothing.
    void CloseAdvert();

    // A reward button's status line, kept up to date while the game runs. Given the button's
    // face, the button also looks disabled while its advert cannot play (the line says why),
    // and takes its own look back when the advert is due. `heldBack`, when given, keeps the face
    // disabled for a reason of the button's own (a reward series used up for now).
    void Bind(AdReward reward, engine::ui::Text* status, engine::ui::Picture* face = nullptr,
              std::function<bool()> heldBack = {});
    void Refresh();

    void Awake() override;
    void Start() override;
    void Update() override;

    // The store key of the advert records: beside the saved game's own.
    static std::string StoreKey(const Configuration& config);

  private:
    void Finish();
    // The records are read from the store when first needed.
    void Load() const;
    void Save() const;
    AdWatch& Watch(AdReward reward);
    // Brings a record written under a clock ahead of `today` back to now. Returns the seconds
    // since its last watch as they stand then (none without a watch): the status reads them
    // next, and the clock is read once for both.
    std::int32_t Settle(AdReward reward, AdWatch& w, const std::string& today) const;
    // The local date of the wall clock now, "2027-01-01".
    const std::string& Today() const;
    // The whole seconds from `reward`'s stamp to now, as GameUtilities::DateTime::Offline
    // counts them.
    std::int32_t SecondsSince(AdReward reward, const std::string& stamp) const;

    struct Binding {
        AdReward reward;
        engine::ui::Text* status;
        engine::ui::Picture* face;
        std::string enableSprite;  // the face's own look
        std::function<bool()> heldBack;
    };
    void WriteStatus(AdReward reward, const Status& status, std::string& out) const;
    void ShowFace(const Binding& binding, const Status& status) const;
    std::vector<Binding> bindings_;
    mutable AdWatchData watched_;
    mutable bool loaded_ = false;
    // The status lines are redrawn every second: the date text of the day last asked for, and
    // each reward's stamp last read, are kept rather than written and parsed each time.
    mutable std::int64_t todayNumber_ = INT64_MIN;
    mutable std::string todayText_;
    struct ReadStamp {
        std::string text;
        std::optional<engine::Clock::TimePoint> point;
    };
    mutable std::array<ReadStamp, kAdRewardCount> stamps_;
    bool playing_ = false;
    bool finished_ = false;
    AdReward playingReward_ = AdReward::IncomeBoost;
    std::function<void()> grant_;
    engine::RoutineHandle advert_;
    std::int32_t advertLeft_ = 0;  // seconds left of the advert playing
    engine::Countdown countdown_{*this, engine::Countdown::Decrement::AfterWait};
    double nextRefresh_ = 0.0;
    std::string line_;  // the status line being drawn
};

}  // namespace game
