#include "game/presentation/Rating.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/PresentationFixture.h"
#include "game/scene/ButtonNames.h"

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

TEST(RatingStoreUrlTest, ComesFromTheEnvironmentWithTheGamesPageAsDefault) {
    {
        ScopedVariable unset(presentation::kStoreUrlVariable, nullptr);
        EXPECT_EQ(Rating::StoreUrl(), presentation::kDefaultStoreUrl);
        EXPECT_TRUE(Rating::StoreUrl().starts_with("https://"));
    }
    {
        ScopedVariable empty(presentation::kStoreUrlVariable, "");
        EXPECT_EQ(Rating::StoreUrl(), presentation::kDefaultStoreUrl);
    }
    ScopedVariable set(presentation::kStoreUrlVariable, "https://store.example/stockpot");
    EXPECT_EQ(Rating::StoreUrl(), "https://store.example/stockpot");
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

TEST_F(RatingTest, ThePromptIsNeverShownAndItsButtonsKeepItHidden) {
    Rating& rating = *parts.rating;
    EXPECT_FALSE(rating.popup->activeSelf());
    rating.Show(true);
    EXPECT_FALSE(rating.popup->activeSelf());
    rating.Close();
    EXPECT_FALSE(rating.popup->activeSelf());
}

TEST_F(RatingTest, AStoreLinkThatIsNotAWebAddressIsNotOpened) {
    Rating& rating = *parts.rating;
    rating.marketURL = "file:///bin/sh";
    rating.Rate();
    EXPECT_FALSE(rating.popup->activeSelf());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("refused"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace game
