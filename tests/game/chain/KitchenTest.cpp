/*
 * Runs one kitchen floor in the chain scene through stepped frames and checks how its cooks, cash
 * and upgrade arrows respond. Each test saves a game first and then starts it, and a cook sets off
 * by a tap, a direct call or a seated manager. A trip is followed through the cook's clips, from
 * walk to cook to carrying walk to idle, and its capacity ends up in the floor's cash. Changes to
 * level, boost or balance are made after the start, on the live objects.
 */
#include "game/chain/KitchenController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/ChainConstants.h"
#include "game/chain/ChainFixture.h"
#include "game/chain/TransporterController.h"
#include "game/data/KitchenData.h"
#include "game/managers/ManagerController.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"

namespace game::test {
namespace {

class KitchenTest : public ChainScene {
  protected:
    // Seconds of one uncut trip: out, cook, back to the drop spot, back to rest.
    double TripSeconds(const TransporterController& cook) const {
        // These are the floor's plain properties with no boost factor applied, so the result holds
        // only for an unboosted cook.
        const KitchenProperties& p = cook.kitchenController->kitchenProperties;
        // The three legs close a triangle that starts and ends at rest. With 6 units of walking at
        // speed 2 and a capacity of 10 at working speed 5, a trip takes 3 + 2 = 5 seconds.
        const double walk = (cook.exploitedPoint - cook.restingPosition).Magnitude() +
                            (cook.gatheringPoint - cook.exploitedPoint).Magnitude() +
                            (cook.restingPosition - cook.gatheringPoint).Magnitude();
        return walk / p.walkingSpeed + p.transporterCapacity / p.workingSpeed;
    }
};

TEST_F(KitchenTest, ATapSendsTheCookOnOneTripThatDropsItsCapacity) {
    Save(WithFloors(1));
    Start();
    KitchenController& kitchen = floor(0);
    ASSERT_EQ(kitchen.transporterController.size(), 1u);
    TransporterController& cook = *kitchen.transporterController[0];
    // Read before the tap, so the end of the trip can be compared with where the cook really
    // stood.
    const engine::Vector2 rest = cook.object().transform().LocalPosition();
    const double capacity = kitchen.kitchenProperties.transporterCapacity;
    ASSERT_GT(capacity, 0.0);
    ASSERT_NE(cook.animatorTransform, nullptr);
    auto facing = [&] { return cook.animatorTransform->transform().localScale.x; };
    const float outward = facing();

    ASSERT_TRUE(Press(kitchen.object(), buttons::kTap));
    EXPECT_FALSE(cook.isIdle);
    EXPECT_EQ(cook.animator->clip(), chain::kClipWalk);
    // Cooking at the work spot, then carrying back, turned round.
    ASSERT_TRUE(StepUntil([&] { return cook.animator->clip() == chain::kClipCook; }, 10));
    EXPECT_TRUE(engine::Vector2::Same(cook.object().transform().LocalPosition(), cook.exploitedPoint));
    EXPECT_FLOAT_EQ(facing(), outward);
    // The clip changes as the cook sets off with its load, and the floor's cash is still zero
    // then: the money counts at the drop, not when the cooking ends.
    ASSERT_TRUE(StepUntil([&] { return cook.animator->clip() == chain::kClipWalkCarry; }, 10));
    EXPECT_FLOAT_EQ(facing(), outward * chain::kTurnScaleX);
    EXPECT_EQ(kitchen.kitchenData->cash, 0.0);
    // A tap while the cook is out changes nothing.
    ASSERT_TRUE(Press(kitchen.object(), buttons::kTap));

    ASSERT_TRUE(StepUntil([&] { return cook.isIdle; }, 20));
    EXPECT_EQ(kitchen.kitchenData->cash, capacity);
    EXPECT_EQ(kitchen.cashText->text(), GameUtilities::Currencies::Convert(capacity));
    EXPECT_TRUE(engine::Vector2::Same(cook.object().transform().LocalPosition(), rest));
    EXPECT_EQ(cook.animator->clip(), chain::kClipIdle);
    EXPECT_FLOAT_EQ(facing(), outward) << "turned again at the drop, to face the way it set out";
    // Long enough for another trip. Unchanged cash shows that the tap made while the cook was out
    // was not kept for later, and that an unmanaged cook does not set off again by itself.
    app.StepSeconds(20);
    EXPECT_EQ(kitchen.kitchenData->cash, capacity);
}

TEST_F(KitchenTest, ATripLastsItsWalksAndItsCookingTime) {
    Save(WithFloors(1));
    Start();
    TransporterController& cook = *floor(0).transporterController[0];
    const double expected = TripSeconds(cook);
    const double start = app.time().time;
    cook.StartWorking();
    // The tolerance allows one late frame for each of the four legs, three walks and the cooking:
    // 4/60 is about 0.067 seconds.
    ASSERT_TRUE(StepUntil([&] { return cook.isIdle; }, 30));
    // Each leg ends on a frame boundary: at most a few frames more than the exact sum.
    EXPECT_NEAR(app.time().time - start, expected, 4.0 / 60.0);
}

TEST_F(KitchenTest, AManagedFloorKeepsItsCooksGoing) {
    Database d = WithFloors(1);
    ManagerProfile p;
    p.assign = true;
    p.location = Location::Kitchen;
    p.kitchenFloor = 0;
    d.played().profile.push_back(p);
    Save(d);
    Start();
    KitchenController& kitchen = floor(0);
    TransporterController& cook = *kitchen.transporterController[0];
    EXPECT_FALSE(cook.isIdle);  // seating the manager started the cook
    const double trip = TripSeconds(cook);
    // Stopping halfway through a fourth trip keeps the count clear of frame rounding, so exactly
    // three drops are expected. A 5 second trip would give 3.5 * 5 * 60 = 1050 frames.
    for (int i = 0; i < static_cast<int>(3.5 * trip * 60); ++i) {
        app.Step();
        ASSERT_FALSE(cook.isIdle);
        // Checked on every frame, because a cook that rested for a single frame between trips
        // would still deliver the right cash.
        ASSERT_NE(cook.animator->clip(), chain::kClipIdle);
    }
    EXPECT_EQ(kitchen.kitchenData->cash, 3 * kitchen.kitchenProperties.transporterCapacity);
}

class KitchenUpgradeTest : public KitchenTest, public ::testing::WithParamInterface<bool> {};

// Runs once with a seated manager and once without. The first cook must keep its trip through the
// upgrade in both runs; only the new cook's start differs.
TEST_P(KitchenUpgradeTest, NewCooksJoinTheRowAndTripsGoOn) {
    const bool managed = GetParam();
    // The first level in the config that brings an extra cook; at() throws if the config lists
    // none.
    const std::int32_t moreCooks = config.kitchen.bonusTransporterLevel.at(0);
    Database d = WithFloors(1);
    if (managed) {
        // Only assign is set, so location and floor come from the profile's defaults. The managed
        // run depends on those defaults naming this floor.
        ManagerProfile p;
        p.assign = true;
        d.played().profile.push_back(p);
    }
    Save(d);
    Start();
    KitchenController& kitchen = floor(0);
    TransporterController& first = *kitchen.transporterController[0];
    // Sets the cook off in the tapped run. In the managed run it should already be out, and the
    // call must not disturb that trip.
    first.StartWorking();
    app.StepSeconds(1);
    const engine::Vector2 midTrip = first.object().transform().LocalPosition();

    // Upgrade works from the level already stored, so the level has to be written first. No cash
    // is involved here.
    kitchen.kitchenData->level = moreCooks;
    kitchen.Upgrade();
    ASSERT_EQ(kitchen.transporterController.size(), 2u);
    EXPECT_EQ(kitchen.levelText->text(), "Lv. " + std::to_string(moreCooks));
    TransporterController& second = *kitchen.transporterController[1];
    const engine::Vector2 row = second.restingPosition - first.restingPosition;
    EXPECT_FLOAT_EQ(row.x, chain::kCookRowDirection.x * chain::kCookSpacing);
    EXPECT_FLOAT_EQ(row.y, chain::kCookRowDirection.y * chain::kCookSpacing);
    // Under a manager the new cook sets off at once; otherwise it waits for a tap.
    EXPECT_EQ(second.isIdle, !managed);
    // The first cook is still on the same trip, where it was.
    EXPECT_FALSE(first.isIdle);
    // No frame is stepped between reading midTrip and this check, so the position must match
    // exactly: the upgrade itself may not move the cook.
    EXPECT_EQ(first.object().transform().LocalPosition(), midTrip);
    // An upgrade that gives no more cooks adds none.
    kitchen.kitchenData->level = moreCooks + 1;
    // Holds as long as the config gives no second bonus at the very next level.
    kitchen.Upgrade();
    EXPECT_EQ(kitchen.transporterController.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Floors, KitchenUpgradeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "managed" : "tapped");
                         });

TEST_F(KitchenTest, AWalkingBoostTakesEffectFromTheNextLeg) {
    Save(WithFloors(1));
    Start();
    KitchenController& kitchen = floor(0);
    TransporterController& cook = *kitchen.transporterController[0];
    const float base = cook.kitchenController->kitchenProperties.walkingSpeed;
    cook.StartWorking();
    app.Step();
    // Set in the middle of the outward walk. The frame after it still shows the base speed,
    // because a leg keeps the speed it began with.
    kitchen.boostController->walkingSpeedBoost = 2.0f;
    app.Step();
    EXPECT_FLOAT_EQ(cook.walkingSpeed, base);
    ASSERT_TRUE(StepUntil([&] { return cook.animator->clip() == chain::kClipWalkCarry; }, 10));
    // The carrying walk is the first walk to begin under the boost, and the animation is sped up
    // by the same factor so that the steps match the ground covered.
    EXPECT_FLOAT_EQ(cook.walkingSpeed, 2.0f * base);
    EXPECT_FLOAT_EQ(cook.animator->timeScale, 2.0f);
}

TEST_F(KitchenTest, UpgradeIndicatorsCountTheLevelsTheCashBuys) {
    Save(WithFloors(1));
    Start();
    KitchenController& kitchen = floor(0);
    const GameProcess& rules = GameProcess::Instance();
    struct Case {
        std::int32_t levels;
        bool first, second, third;
    };
    // The thresholds are not treated alike: the second arrow needs more levels than
    // kLevelUpThreshold1, while the third lights at exactly kLevelUpThreshold2.
    const Case cases[] = {{0, false, false, false},
                          {1, true, false, false},
                          {chain::kLevelUpThreshold1, true, false, false},
                          {chain::kLevelUpThreshold1 + 1, true, true, false},
                          {chain::kLevelUpThreshold2, true, true, true}};
    for (const Case& c : cases) {
        // Just enough cash for that many levels.
        const double cash = c.levels == 0 ? 0.0 : rules.GetUpgradePrice(1, c.levels, 0, Location::Kitchen, 0);
        // SetCash adds a signed amount, so the difference is passed to land on the wanted balance:
        // for a target of 50 with 200 in hand it gets -150. The prices are worked out from level 1
        // with no price cut, which must match the floor's state.
        manager().SetCash(cash - database().cash);
        EXPECT_EQ(kitchen.levelUp[0]->activeSelf(), c.first) << c.levels;
        EXPECT_EQ(kitchen.levelUp[1]->activeSelf(), c.second) << c.levels;
        EXPECT_EQ(kitchen.levelUp[2]->activeSelf(), c.third) << c.levels;
    }
}

}  // namespace
}  // namespace game::test
