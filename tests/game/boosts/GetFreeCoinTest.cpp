#include "game/boosts/GetFreeCoin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/InstantAdverts.h"
#include "game/chain/ChainFixture.h"
#include "game/data/FreeCoinData.h"
#include "game/presentation/AdService.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Three reward adverts a series, then an hour's cooldown; adverts pay at once.
class FreeCoinTest : public ChainScene {
  protected:
    FreeCoinTest() {
        InstantAdverts(config);
        config.freeCash.watchAdLimited = 3;
        config.freeCash.cooldownPerAds = 3600;
    }

    GetFreeCoin& free() { return *scene.freeCoin; }
    FreeCoinData& data() { return database().freeCashData; }
    bool Shown(const engine::Object* o) { return o->activeSelf(); }
    bool ClaimFree() { return Press(*free().freeCashButton->Parent(), buttons::kFreeDiamonds); }
    bool WatchAd() { return Press(*free().watchAdsButton->Parent(), buttons::kAdDiamonds); }
    void Resume(seconds away) {
        app.SendPause(true);
        clock.Advance(away);
        app.SendPause(false);
    }
};

TEST_F(FreeCoinTest, TheFreeClaimPaysOnceAndComesBackADayLater) {
    Start();
    ASSERT_TRUE(Shown(free().freeCashButton));
    EXPECT_FALSE(Shown(free().watchAdsButton));
    EXPECT_TRUE(Shown(free().notification[0]));
    const std::int32_t before = database().diamond;

    ASSERT_TRUE(ClaimFree());
    EXPECT_EQ(database().diamond, before + config.freeCash.diamondBonus);
    EXPECT_FALSE(data().free);
    EXPECT_EQ(data().lastTimeGetFree, clock.NowText());
    EXPECT_FALSE(Shown(free().freeCashButton));
    EXPECT_FALSE(Shown(free().notification[0]));
    EXPECT_TRUE(Shown(free().watchAdsButton));
    free().GetFreeCash();  // however it is reached, a claim pays once
    EXPECT_EQ(database().diamond, before + config.freeCash.diamondBonus);

    Resume(hours{23});
    EXPECT_FALSE(data().free);
    Resume(hours{1});
    EXPECT_TRUE(data().free);
    EXPECT_TRUE(Shown(free().freeCashButton));

    // Claimed, then the clock set back further than it is expected to come forward again
    // (three days): the next claim is a day from now, not four.
    ASSERT_TRUE(ClaimFree());
    Resume(-hours{72});
    EXPECT_FALSE(data().free);
    Resume(hours{24});
    EXPECT_TRUE(data().free);
}

TEST_F(FreeCoinTest, TheAdSeriesCoolsDownAlsoWhileTheGameIsClosed) {
    Database d = Fresh();
    d.freeCashData.free = false;
    Save(d);
    Start();
    ASSERT_TRUE(Shown(free().watchAdsButton));
    const std::int32_t before = database().diamond;
    // The button looks disabled while the used-up series cools down, and lights up after.
    const engine::ui::Picture& face = *free().watchAdsButton->GetComponent<engine::ui::Picture>();
    const std::string bright = face.sprite;
    ASSERT_NE(bright, scene.adService->disableSprite);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(face.sprite, bright) << i;
        ASSERT_TRUE(WatchAd());
    }
    EXPECT_EQ(face.sprite, scene.adService->disableSprite);
    EXPECT_EQ(database().diamond, before + 3 * config.freeCash.diamondBonus);
    EXPECT_EQ(data().watchAds, 3);
    EXPECT_EQ(data().lastTimeWatchAd, clock.NowText());
    EXPECT_FALSE(Shown(free().watchAdsLabel));
    EXPECT_TRUE(Shown(&free().watchAdsRemaining->object()));
    EXPECT_EQ(free().watchAdsRemaining->text(), "1h");
    WatchAd();  // the fourth pays nothing
    EXPECT_EQ(database().diamond, before + 3 * config.freeCash.diamondBonus);

    // Closed for longer than the cooldown: the next validation ends it and a new series starts.
    app.SendQuit();
    app.UnloadScene(*scene.scene);
    clock.Advance(seconds{3601});
    Start();
    app.Step();
    EXPECT_EQ(data().watchAds, 0);
    EXPECT_TRUE(Shown(free().watchAdsLabel));
    EXPECT_FALSE(Shown(&free().watchAdsRemaining->object()));
    EXPECT_EQ(free().watchAdsButton->GetComponent<engine::ui::Picture>()->sprite, bright);
    ASSERT_TRUE(WatchAd());
    EXPECT_EQ(data().watchAds, 1);
}

TEST_F(FreeCoinTest, WithoutACooldownANewSeriesStartsAtOnce) {
    config.freeCash.cooldownPerAds = 0;
    Database d = Fresh();
    d.freeCashData.free = false;
    Save(d);
    Start();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WatchAd());
    }
    app.Step();
    EXPECT_EQ(data().watchAds, 0);
    EXPECT_TRUE(Shown(free().watchAdsLabel));
}

}  // namespace
}  // namespace game::test
