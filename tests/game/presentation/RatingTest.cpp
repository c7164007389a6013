#include "game/presentation/Rating.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/presentation/Notification.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/PresentationFixture.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/Sprites.h"

namespace game {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(RatingStoreUrlTest, ComesFromTheEnvironmentElseTheConfigurationAndMayBeNone) {
    Configuration config;
    config.general.storeUrl = "https://store.example/configured";
    struct Case {
        const char* variable;  // null: not set
        const char* url;
    };
    const Case cases[] = {
        {nullptr, "https://store.example/configured"},
        {"https://store.example/stockpot", "https://store.example/stockpot"},
        {"", ""},  // set to nothing: no store page
    };
    for (const Case& c : cases) {
        ScopedVariable variable(presentation::kStoreUrlVariable, c.variable);
        EXPECT_EQ(Rating::StoreUrl(config), c.url) << (c.variable != nullptr ? c.variable : "(unset)");
    }
    ScopedVariable unset(presentation::kStoreUrlVariable, nullptr);
    config.general.storeUrl.clear();
    EXPECT_EQ(Rating::StoreUrl(config), "");
}

class RatingTest : public test::PresentationScene {
  protected:
    RatingTest() {
        previous = engine::Log::Instance().SetSink(
            [this](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    ~RatingTest() override { engine::Log::Instance().SetSink(previous); }

    std::vector<std::string> logged;
    engine::Log::Sink previous;
};

// Without a shell to take it, the game shows its own prompt; its rate button tells whether there
// is a store page to open.
TEST_F(RatingTest, ThePromptShowsWhetherItsButtonCanOpenAStorePage) {
    Rating& rating = *parts.rating;
    EXPECT_FALSE(rating.popup->activeSelf());

    rating.marketURL = "https://store.example/stockpot";
    rating.Show(true);
    EXPECT_TRUE(rating.popup->activeSelf());
    EXPECT_EQ(rating.rateLabel->text(), strings::kRateYes);
    EXPECT_EQ(rating.rateButton->sprite, sprites::kButtonGreen);
    rating.Close();
    EXPECT_FALSE(rating.popup->activeSelf());

    // No store page: the button says so, and a press opens nothing and keeps the question.
    rating.marketURL.clear();
    rating.Show(true);
    EXPECT_EQ(rating.rateLabel->text(), strings::kRateNoStore);
    EXPECT_EQ(rating.rateButton->sprite, sprites::kButtonGrey);
    Press(*rating.popup, "rate");
    EXPECT_TRUE(rating.popup->activeSelf());
    EXPECT_TRUE(logged.empty());
}

TEST_F(RatingTest, AStoreLinkThatIsNotAWebAddressIsNotOpened) {
    Rating& rating = *parts.rating;
    rating.marketURL = "file:///bin/sh";
    rating.Show(true);
    rating.Rate();
    EXPECT_FALSE(rating.popup->activeSelf());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("refused"), std::string::npos) << logged[0];
    // ... and the player is told the page did not open.
    EXPECT_TRUE(parts.notification->warningPopup->activeSelf());
    EXPECT_EQ(parts.notification->warning->text(), strings::kRateNotOpened);
}

}  // namespace
}  // namespace game
