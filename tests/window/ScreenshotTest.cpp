// What a player sees, drawn off-screen by the real renderer: a few checks on the picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chain/BarrierController.h"
#include "game/chain/GameManager.h"
#include "game/chain/KitchenController.h"
#include "game/data/Configuration.h"
#include "game/data/KitchenData.h"
#include "game/panels/KitchenPopup.h"
#include "game/presentation/Notification.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "game/shop/ShopManager.h"

namespace {

namespace buttons = game::buttons;

// Builds the real game scene over a manual clock and an off-screen backend, so a test can press
// buttons, step the app and read back the pixels drawn.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        std::string error;
        config = *game::ConfigurationCheck::Load(STOCKPOT_ASSETS_DIR "/configuration.json", error);
        app.SetClock(clock);
        scene = game::GameScene::Build(app, config);
        // The surface has to be open before the first step, so that the tests start from a scene
        // that has run one frame with a backend to draw to.
        ASSERT_TRUE(backend.OpenOffscreen(error)) << error;
        app.Step();
    }
    void TearDown() override { engine::Log::Instance().SetEnabled(true); }

    // Looks for the button only beneath the given object, which tells apart buttons that share a
    // name on different floors or cards. The click goes straight to the component, not through a
    // screen position, so it doesn't show that a pointer could reach the button. A failed
    // assertion here leaves only this helper; the calling test goes on.
    void Press(engine::Object& under, std::string_view name) {
        engine::Object* o = under.FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Click()) << name;
    }

    // A checksum of the drawn pixels inside a text's rectangle.
    std::uint64_t Pixels(const engine::ui::Text& text) {
        // Draws first, so a text changed since the last step is already on the surface when it is
        // read.
        backend.DrawNow();
        // The converted copy has four bytes per pixel in the order R, G, B, A, which the indexing
        // below relies on. It belongs to this method and is freed at the end.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(backend.surface(), SDL_PIXELFORMAT_RGBA32, 0);
        const engine::Vector2 tl = text.object().transform().TopLeft();
        const engine::Vector2 size = text.object().transform().ScaledSize();
        std::uint64_t sum = 0;
        // The rectangle's coordinates index the surface directly, one unit to a pixel, and are
        // clipped to it. With a left edge of -3 and a width of 10, x runs from -3 to 6 and the
        // three negative columns are skipped. A rectangle wholly outside gives 0.
        for (int y = static_cast<int>(tl.y); y < static_cast<int>(tl.y + size.y) && y < s->h; ++y) {
            for (int x = static_cast<int>(tl.x); x < static_cast<int>(tl.x + size.x) && x < s->w; ++x) {
                if (x < 0 || y < 0) {
                    continue;
                }
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // Multiplying before adding makes the order of pixels count: colours 1 then 0 give
                // the multiplier, 0 then 1 give 1. Overflow wraps, as the sum is unsigned. Alpha
                // is left out.
                sum = sum * 1099511628211ull + (p[0] | p[1] << 8 | p[2] << 16);
            }
        }
        SDL_FreeSurface(s);
        return sum;
    }

    game::Configuration config;
    bridge::StoreLink link{"", [](const std::string&) { return true; }};
    engine::App app;
    engine::ManualClock clock;
    game::GameScene scene;
    // Declared after the app it is built on, so it is destroyed before it.
    engine::sdl::SdlBackend backend{
        app,
        {static_cast<int>(game::layout::kScreenWidth), static_cast<int>(game::layout::kScreenHeight), {}}};
};

// Compares the same rectangle with the price and with the price emptied. If something opaque
// covered the text, both sums would be equal and the test would fail.
TEST_F(ScreenshotTest, AnOpenLevelPanelShowsThePriceOfTheNextLevel) {
    Press(*scene.barrier->object().Parent(), buttons::kUnlockCash);
    game::KitchenController& floor = *scene.gameManager->kitchenController[0];
    Press(floor.object(), buttons::kLevel);
    app.Step();
    engine::ui::Text& price = *scene.kitchenPopup->upgradePrice;
    ASSERT_TRUE(price.object().activeInHierarchy());
    ASSERT_FALSE(price.text().empty());
    const std::uint64_t shown = Pixels(price);
    // Copied before the text is emptied, so the failure message can still name the price.
    const std::string text = price.text();
    price.SetText("");
    EXPECT_NE(Pixels(price), shown) << "the price '" << text << "' is not drawn where a player looks for it";
}

TEST_F(ScreenshotTest, AFloorsStockTextChangesAfterADelivery) {
    Press(*scene.barrier->object().Parent(), buttons::kUnlockCash);
    game::KitchenController& floor = *scene.gameManager->kitchenController[0];
    app.Step();
    const std::uint64_t before = Pixels(*floor.cashText);
    Press(floor.object(), buttons::kTap);
    // Steps until the floor holds cash, for at most 1800 steps. The assertion after the loop tells
    // a delivery that never came from a text that didn't change.
    for (int i = 0; i < 60 * 30 && floor.kitchenData->cash <= 0; ++i) {
        app.Step();
    }
    ASSERT_GT(floor.kitchenData->cash, 0.0);
    EXPECT_NE(Pixels(*floor.cashText), before);
}

TEST_F(ScreenshotTest, AQuestionAboutDiamondsShowsOverTheOpenShop) {
    Press(*scene.hud, buttons::kShop);
    engine::Object* card = scene.shopManager->targetPopup->FindDescendant("coin0");
    ASSERT_NE(card, nullptr);
    // Searches under the one card, since a search from the whole shop could find another card's
    // buy button.
    Press(*card, buttons::kBuy);
    app.Step();
    engine::ui::Text& question = *scene.notification->confirm;
    ASSERT_TRUE(question.object().activeInHierarchy());
    const std::uint64_t shown = Pixels(question);
    const std::string text = question.text();
    question.SetText("");
    EXPECT_NE(Pixels(question), shown) << "the question '" << text << "' is hidden by the shop";
}

// The renderer draws each frame only where it changed: over a game where cooks walk, the elevator
// runs and counters change, on the main screen and under each panel a player opens from the top
// bar, every frame still looks exactly as if it had been drawn whole (no trail of a figure that
// moved, no stale text, no hairline where a box drawn again meets the rest), and the unchanged
// background is not drawn again. In a window of the scene's own size, of a phone's, and of an
// odd size where every edge of a box falls between pixels.
class FramesAtSize : public ScreenshotTest, public ::testing::WithParamInterface<SDL_Point> {};

// Reopens the backend at the size under test, while the scene stays as the fixture built it.
TEST_P(FramesAtSize, FramesDrawnOnlyWhereTheyChangedLookAsIfDrawnWhole) {
    backend.Close();
    std::string error;
    ASSERT_TRUE(backend.OpenOffscreen(error, GetParam().x, GetParam().y)) << error;
    Press(*scene.barrier->object().Parent(), buttons::kUnlockCash);
    game::KitchenController& floor = *scene.gameManager->kitchenController[0];
    Press(floor.object(), buttons::kTap);
    // Copies the bytes out because the next draw changes the surface they come from. Whole rows
    // are taken, pitch included, so two snapshots at one size have equal length.
    const auto snapshot = [this] {
        SDL_Surface* s = backend.surface();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
        std::memcpy(pixels.data(), s->pixels, pixels.size());
        return pixels;
    };
    engine::sdl::SdlRenderer& renderer = *backend.renderer();
    // These two counts keep the comparison from passing for nothing: a renderer that drew every
    // frame whole, or a scene where nothing moved, would show no differences either.
    int partial = 0;
    int moving = 0;
    // The empty name stands for the main screen, where no panel is opened.
    for (const std::string_view panel :
         {std::string_view{}, buttons::kOverview, buttons::kShop, buttons::kInventory, buttons::kBoost}) {
        if (!panel.empty()) {
            Press(*scene.hud, panel);
        }
        for (int frame = 1; frame <= 120; ++frame) {
            app.Step();  // draws what changed
            const auto& list = renderer.drawList();
            partial += !list.DrewWhole() && list.IssuedCount() < list.commands().size() ? 1 : 0;
            moving += renderer.LastChange() == engine::sdl::DrawList::Change::Motion ? 1 : 0;
            // Compares on frames 20, 40 and so on to 120, six times per screen; the frames between
            // let leftovers of partial drawing build up.
            if (frame % 20 != 0) {
                continue;
            }
            const std::vector<std::uint8_t> drawn = snapshot();
            // The partly drawn picture must be saved before this. The redraw then happens without
            // a step, so the game state is the same and any difference comes from the drawing.
            renderer.Invalidate();
            backend.DrawNow();
            int differing = 0;
            const std::vector<std::uint8_t> whole = snapshot();
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                // Counts colour bytes, not pixels, and allows a rounding difference of 2: 100
                // against 102 passes, 100 against 103 counts. The casts to int let the difference
                // go negative.
                differing += std::abs(static_cast<int>(drawn[i]) - static_cast<int>(whole[i])) > 2 ? 1 : 0;
            }
            EXPECT_EQ(differing, 0) << (panel.empty() ? "main screen" : panel) << ", frame " << frame;
        }
        // Closes the panel so the next one opens from the main screen; the lookup may find no
        // active close button, as when no panel was opened.
        if (engine::Object* close = scene.overlay->FindDescendant(buttons::kClose);
            close != nullptr && close->activeInHierarchy()) {
            close->GetComponent<engine::ui::Button>()->Click();
        }
    }
    EXPECT_GT(moving, 0) << "the cooks walk";
    EXPECT_GT(partial, 0) << "frames are drawn in part";
}

// At 450x800 the scale from 720x1280 is 0.625 both ways, so an edge at 100 lands on 62.5. At
// 391x695 the two ratios differ slightly, about 0.5431 and 0.5430.
INSTANTIATE_TEST_SUITE_P(Windows, FramesAtSize,
                         ::testing::Values(SDL_Point{720, 1280}, SDL_Point{450, 800}, SDL_Point{391, 695}),
                         [](const ::testing::TestParamInfo<SDL_Point>& size) {
                             // Gives readable test names such as 720x1280; googletest accepts only
                             // letters, digits and underscores here.
                             return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

}  // namespace
