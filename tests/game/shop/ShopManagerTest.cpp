#include "game/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/data/Item.h"
#include "game/presentation/CoinItemPool.h"
#include "game/presentation/Notification.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/ButtonNames.h"
#include "game/shop/PurchaseCredit.h"
#include "game/shop/ShopConstants.h"
#include "game/shop/ShopFixture.h"

namespace game {
namespace {

using test::ShopScene;

class ShopTest : public ShopScene {
  protected:
    // What the coin product `index` pays now.
    double CoinAmount(std::size_t index) {
        return scene.gameProcess->GetInstantCash(database().played().idleCash) *
               shop::kInstantCashMultiplier * config.shop.coinProduct[index].value;
    }
    // Steps until the flying coins have landed.
    void LandCoins(double before, double amount) {
        StepUntil([&] { return database().cash >= before + amount - 1.0; }, 10.0);
    }
    bool PackShown(int index) {
        return shopPanel().FindDescendant("pack" + std::to_string(index))->activeSelf();
    }
    bool PackHeadingShown() { return shop().packHeader->activeSelf(); }
};

TEST_F(ShopTest, CardsShowPricesValuesAndDurations) {
    Start(0);
    ASSERT_TRUE(OpenShop());
    EXPECT_TRUE(shopPanel().activeInHierarchy());
    EXPECT_EQ(shop().packProduct[0].priceLabel->text(), "$9.99");
    EXPECT_EQ(shop().packProduct[1].priceLabel->text(), "$4.99");
    EXPECT_EQ(shop().coinProduct[1].priceLabel->text(), "40");
    EXPECT_EQ(shop().coinProduct[1].valueLabel->text(), GameUtilities::Currencies::Convert(CoinAmount(1)));
    EXPECT_EQ(shop().boostProduct[0].valueLabel->text(), "Lasts " + GameUtilities::DateTime::Convert(600));
    EXPECT_EQ(scene.gameManager->shopScreenDiamond->text(), "0");
}

// The money cards are the server's list, in its order; the cards beyond it, and rows left empty,
// hide; without a list a line says why nothing is on sale.
TEST_F(ShopTest, MoneyCardsShowTheServersListOrALineWithoutOne) {
    Start(0);
    ASSERT_TRUE(OpenShop());
    const auto& cards = shop().diamondProduct;
    ASSERT_EQ(cards.size(), shop::kMoneyCards);
    EXPECT_EQ(cards[0].valueLabel->text(), "+100");
    EXPECT_EQ(cards[0].priceLabel->text(), "$0.99");
    EXPECT_EQ(cards[0].icon->sprite, shop::kDiamondSprite);
    EXPECT_EQ(cards[1].valueLabel->text(), "+" + GameUtilities::Currencies::Convert(5000));
    EXPECT_EQ(cards[1].priceLabel->text(), "$4.99");
    EXPECT_EQ(cards[1].icon->sprite, shop::kCashSprite);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].target->activeSelf(), i < 2) << i;
    }
    EXPECT_TRUE(cards[0].target->Parent()->activeSelf());
    EXPECT_FALSE(cards[3].target->Parent()->activeSelf());
    EXPECT_FALSE(shop().moneyNotice->activeSelf());

    // The shop asked for a fresh list when it opened; the server's list now is empty.
    ASSERT_EQ(money.refreshes.size(), 1u);
    money.offers.clear();
    money.refreshes[0]();
    for (const auto& card : cards) {
        EXPECT_FALSE(card.target->activeSelf());
    }
    EXPECT_FALSE(cards[0].target->Parent()->activeSelf());
    EXPECT_TRUE(shop().moneyNotice->activeSelf());
    // The packs are sold for money too: without the list their cards and heading go.
    EXPECT_FALSE(PackShown(0));
    EXPECT_FALSE(PackShown(1));
    EXPECT_FALSE(PackHeadingShown());
    shop().BuyDiamond(0);  // a hidden card's button, pressed anyway, sells nothing
    shop().BuyPack(0);
    EXPECT_TRUE(money.bought.empty());
}

// Which packs a saved game owns decides which pack cards, and whether their heading, show.
struct PackCase {
    const char* name;
    std::vector<std::string> owned;
    bool first, second, heading;
};
class ShopPackTest : public ShopTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(ShopPackTest, OwnedPacksHideTheirCards) {
    Start(0, GetParam().owned);
    EXPECT_EQ(PackShown(0), GetParam().first);
    EXPECT_EQ(PackShown(1), GetParam().second);
    EXPECT_EQ(PackHeadingShown(), GetParam().heading);
}

const std::string kIncome(boosts::kBoostPackId);
const std::string kOffline(boosts::kOfflinePackId);
INSTANTIATE_TEST_SUITE_P(
    Saves, ShopPackTest,
    ::testing::Values(PackCase{"none", {}, true, true, true},
                      PackCase{"both", {kOffline, kIncome}, false, false, false},
                      // Two entries are not two packs: a pack still for sale keeps its heading.
                      PackCase{"one twice", {kIncome, kIncome}, false, true, true},
                      PackCase{"one and a retired id", {"pack.retired", kOffline}, true, false, true}),
    [](const auto& test) {
        std::string name = test.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A pack card hands the player to the payment; the pack is granted when its top-up arrives, once,
// and told.
TEST_F(ShopTest, PacksAreBoughtWithMoneyAndGrantedOnceWhenPaid) {
    Start(500);
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy("pack", 0));
    EXPECT_EQ(money.bought, std::vector<std::int64_t>{21});
    EXPECT_FALSE(confirmBox().activeInHierarchy());
    EXPECT_EQ(database().diamond, 500);  // no diamonds spent
    EXPECT_TRUE(database().nonConsume.empty());
    EXPECT_TRUE(PackShown(0));

    EXPECT_EQ(PurchaseCredit::PayPacks({kIncome}), "Pack bought: Income x2");
    EXPECT_EQ(Toast(), "Pack bought: Income x2");
    EXPECT_EQ(database().nonConsume, std::vector<std::string>{kIncome});
    EXPECT_EQ(scene.boostManager->totalEffective, config.boost.onlineBoostEffective);
    EXPECT_FALSE(PackShown(0));
    EXPECT_TRUE(PackHeadingShown());
    shop().BuyPack(0);  // its card is hidden; called anyway, it asks for no payment
    EXPECT_EQ(money.bought.size(), 1u);

    // Paid twice (or delivered twice): owned once. Unknown ids grant nothing.
    PurchaseCredit::PayPacks({kIncome, kOffline, kOffline, "pack.golden_spoon"});
    EXPECT_EQ(database().nonConsume, (std::vector<std::string>{kIncome, kOffline}));
    EXPECT_FALSE(PackHeadingShown());
    EXPECT_EQ(PurchaseCredit::PayPacks({"pack.golden_spoon"}), "");
    EXPECT_EQ(database().nonConsume.size(), 2u);
    EXPECT_EQ(database().diamond, 500);
}

TEST_F(ShopTest, ExactlyEnoughDiamondsBuyCashThatFollowsTheIncomeAtTheConfirm) {
    Start(kCoinPrice);
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy("coin", 0));
    ASSERT_TRUE(confirmBox().activeInHierarchy());
    // The question names the cash it buys.
    const double asked = CoinAmount(0);
    EXPECT_EQ(scene.notification->confirm->text(),
              "Buy $" + GameUtilities::Currencies::Convert(asked) + " cash for 10 diamonds?");
    EXPECT_EQ(database().diamond, kCoinPrice);  // nothing is paid before the answer

    // The income grew while the question was open: the larger amount is paid.
    database().played().idleCash = 25.0;
    const double amount = CoinAmount(0);
    const double before = database().cash;
    ASSERT_TRUE(Yes());
    EXPECT_EQ(database().diamond, 0);
    EXPECT_EQ(scene.gameManager->shopScreenDiamond->text(), "0");
    LandCoins(before, amount);
    EXPECT_NEAR(database().cash - before, amount, static_cast<double>(scene.coinPool->itemCount));
}

// The tab of the section at the top of the list is marked, whether a tab or a drag took the
// list there; a tab whose section cannot reach the top stays marked while the list rests.
TEST_F(ShopTest, TheSelectedTabFollowsTheList) {
    const auto marked = [this] {
        std::vector<int> shown;
        for (std::size_t i = 0; i < shop().sectionTabs.size(); ++i) {
            if (shop().sectionTabs[i].mark->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    };
    Start(0);
    ASSERT_TRUE(OpenShop());
    app.Step();
    EXPECT_EQ(marked(), std::vector<int>{0});
    ASSERT_TRUE(Press(shopPanel(), buttons::kTabCoins));
    app.Step();
    EXPECT_EQ(marked(), std::vector<int>{1});
    ASSERT_TRUE(Press(shopPanel(), buttons::kTabDiamonds));
    app.Step();
    EXPECT_EQ(marked(), std::vector<int>{3});
    shop().shopScroll->ScrollTo(0.0f);  // dragged back to the top
    app.Step();
    EXPECT_EQ(marked(), std::vector<int>{0});
    app.UnloadScene(*scene.scene);

    // With every pack owned their section is gone: the list starts with the cash.
    Start(0, {std::string(boosts::kBoostPackId), std::string(boosts::kOfflinePackId)});
    ASSERT_TRUE(OpenShop());
    app.Step();
    EXPECT_EQ(marked(), std::vector<int>{1});
}

// An income that fell while the question was open never pays less than the question said.
TEST_F(ShopTest, CashBoughtIsNeverLessThanTheQuestionNamed) {
    Start(kCoinPrice);
    database().played().idleCash = 25.0;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy("coin", 0));
    const double asked = CoinAmount(0);
    database().played().idleCash = 1.0;
    const double before = database().cash;
    ASSERT_TRUE(Yes());
    LandCoins(before, asked);
    EXPECT_NEAR(database().cash - before, asked, static_cast<double>(scene.coinPool->itemCount));
}

TEST_F(ShopTest, ExactlyEnoughDiamondsBuyABoostItemAndTwoOfAKindShareOneEntry) {
    Start(2 * kBoostPrice);
    ASSERT_TRUE(OpenShop());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Buy("boost", 0));
        EXPECT_EQ(scene.notification->confirm->text(),
                  "Buy a boost item, x2 income for 10m, for " + std::to_string(kBoostPrice) + " diamonds?");
        ASSERT_TRUE(Yes());
    }
    EXPECT_EQ(database().diamond, 0);
    ASSERT_EQ(database().item.size(), 1u);
    EXPECT_EQ(database().item[0], (Item{600, 2, 2}));
    EXPECT_EQ(Toast(), "Boost item added to your items");
}

// The two purchases paid with diamonds after a question, each with too few diamonds before the
// question, at the answer, and cancelled.
struct DiamondCase {
    const char* section;
    std::int32_t price;
};
class ShopDiamondPaymentTest : public ShopTest, public ::testing::WithParamInterface<DiamondCase> {
  protected:
    void ExpectNothingBought() {
        EXPECT_EQ(database().item.size(), 0u);
        EXPECT_TRUE(database().nonConsume.empty());
        app.Step();
        EXPECT_EQ(database().cash, cash);
    }
    double cash = 0;
};

TEST_P(ShopDiamondPaymentTest, TooFewDiamondsWarnAndAskNothing) {
    Start(GetParam().price - 1);
    cash = database().cash;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy(GetParam().section, 0));
    EXPECT_FALSE(confirmBox().activeInHierarchy());
    EXPECT_EQ(Toast(), "Not enough diamonds!");
    EXPECT_EQ(database().diamond, GetParam().price - 1);
    ExpectNothingBought();
}

TEST_P(ShopDiamondPaymentTest, DiamondsGoneWhileTheQuestionWasOpenAreCountedAgainAtTheAnswer) {
    Start(GetParam().price);
    cash = database().cash;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy(GetParam().section, 0));
    ASSERT_TRUE(confirmBox().activeInHierarchy());
    database().diamond = GetParam().price - 1;  // spent elsewhere meanwhile
    ASSERT_TRUE(Yes());
    EXPECT_EQ(database().diamond, GetParam().price - 1);
    EXPECT_EQ(Toast(), "Not enough diamonds!");
    ExpectNothingBought();
}

TEST_P(ShopDiamondPaymentTest, CancellingLeavesEverythingAsItWas) {
    Start(GetParam().price);
    cash = database().cash;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy(GetParam().section, 0));
    ASSERT_TRUE(No());
    EXPECT_FALSE(confirmBox().activeInHierarchy());
    EXPECT_EQ(database().diamond, GetParam().price);
    ExpectNothingBought();
}

// With the questions turned off a purchase is paid as a yes would pay it, and too few diamonds
// are still refused with the same warning.
TEST_P(ShopDiamondPaymentTest, WithTheQuestionsOffDiamondsPayAtOnceAndTooFewStillWarn) {
    Start(GetParam().price);
    database().gameSetting.confirmDiamonds = false;
    cash = database().cash;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy(GetParam().section, 0));
    EXPECT_FALSE(confirmBox().activeInHierarchy());
    EXPECT_EQ(database().diamond, 0);
    if (std::string_view(GetParam().section) == "coin") {
        LandCoins(cash, CoinAmount(0));
        EXPECT_NEAR(database().cash - cash, CoinAmount(0), static_cast<double>(scene.coinPool->itemCount));
    } else {
        EXPECT_EQ(database().item.size(), 1u);
    }

    const double paid = database().cash;
    ASSERT_TRUE(Buy(GetParam().section, 0));
    EXPECT_FALSE(confirmBox().activeInHierarchy());
    EXPECT_EQ(Toast(), "Not enough diamonds!");
    EXPECT_EQ(database().diamond, 0);
    app.Step();
    EXPECT_EQ(database().cash, paid);
    EXPECT_LE(database().item.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Products, ShopDiamondPaymentTest,
                         ::testing::Values(DiamondCase{"coin", ShopScene::kCoinPrice},
                                           DiamondCase{"boost", ShopScene::kBoostPrice}),
                         [](const auto& test) { return std::string(test.param.section); });

// A card sold for money hands the player to the shell's payment and grants nothing itself.
TEST_F(ShopTest, MoneyCardsGoToThePaymentAndGrantNothing) {
    Start(5);
    const double cash = database().cash;
    ASSERT_TRUE(OpenShop());
    ASSERT_TRUE(Buy("diamond", 0));
    ASSERT_TRUE(Buy("diamond", 1));
    EXPECT_EQ(money.bought, (std::vector<std::int64_t>{11, 2}));
    app.Step();
    EXPECT_EQ(database().diamond, 5);
    EXPECT_EQ(database().cash, cash);
    EXPECT_FALSE(confirmBox().activeInHierarchy());
}

// What arrives once a payment is complete is paid and told, in one notice.
TEST_F(ShopTest, PaidPurchasesAreCreditedAndTold) {
    struct Case {
        std::int32_t diamonds;
        double cash;
        std::string text;
    };
    const std::string k5 = GameUtilities::Currencies::Convert(5000);
    const Case cases[] = {
        {300, 0, "+300 diamonds"},
        {0, 5000, "+" + k5 + " cash"},
        {300, 5000, "+300 diamonds and +" + k5 + " cash"},
        {0, 0, ""},
        {-4, -10, ""},  // never a debit
    };
    Start(5);
    for (const Case& c : cases) {
        const std::int32_t diamonds = database().diamond;
        const double before = database().cash;
        scene.notification->warning->SetText("");
        EXPECT_EQ(PurchaseCredit::Pay(c.diamonds, c.cash), c.text);
        EXPECT_EQ(Toast(), c.text);
        EXPECT_EQ(database().diamond, diamonds + std::max(c.diamonds, 0));
        EXPECT_EQ(database().cash, before + std::max(c.cash, 0.0));
    }
}

TEST_F(ShopTest, TabsBringTheirSectionToTheTopAndClosingSaves) {
    Start(0);
    ASSERT_TRUE(OpenShop());
    const engine::Object& viewport = shop().shopScroll->object();
    const float top = viewport.transform().TopLeft().y;
    ASSERT_TRUE(Press(shopPanel(), buttons::kTabCoins));
    EXPECT_NEAR(shopPanel().FindDescendant("coinHeader")->transform().TopLeft().y, top + shop::kSectionOffset,
                0.5);
    // A section too near the end for the top stops the list at its end, in view.
    ASSERT_TRUE(Press(shopPanel(), buttons::kTabDiamonds));
    EXPECT_EQ(shop().shopScroll->offset(), shop().shopScroll->MaxOffset());
    const float heading = shopPanel().FindDescendant("diamondHeader")->transform().TopLeft().y;
    EXPECT_GT(heading, top);
    EXPECT_LT(heading, top + viewport.transform().size.y);
    ASSERT_TRUE(Press(shopPanel(), buttons::kTabPacks));
    EXPECT_EQ(shop().shopScroll->offset(), 0.0f);

    const int saves = money.saves;
    ASSERT_TRUE(Press(shopPanel(), buttons::kClose));
    EXPECT_FALSE(shopPanel().activeInHierarchy());
    EXPECT_EQ(money.saves, saves + 1);
}

}  // namespace
}  // namespace game
