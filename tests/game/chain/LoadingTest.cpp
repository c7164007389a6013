/*
 * Steps a loading screen through its set time and checks that the percentage and the bar advance
 * together, then that the game scene is built once and takes the loading scene's place.
 */
#include "game/chain/Loading.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

TEST(LoadingTest, ShowsProgressForItsTimeThenLetsTheGameSceneIn) {
    engine::App app;
    engine::Scene& first = app.CreateScene("loading");
    int built = 0;
    // The factory counts its calls, so the test can tell that the scene is not built early and not
    // built twice.
    app.RegisterScene("game", [&](engine::App& a) {
        ++built;
        a.CreateScene("game");
    });
    Loading* loading = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Picture* fill = nullptr;
    {
        engine::App::CreationBatch batch(app);
        engine::Object& o = first.CreateObject("Loading");
        loading = &o.AddComponent<Loading>();
        text = &o.CreateChild("text").AddComponent<engine::ui::Text>();
        fill = &o.CreateChild("fill").AddComponent<engine::ui::Picture>();
        loading->progressText = text;
        loading->progressFill = fill;
        loading->loadingTime = 1.0f;
    }
    app.StepSeconds(0.5);
    EXPECT_EQ(built, 0);
    EXPECT_NE(text->text().find('%'), std::string::npos);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f);
    // 29/60 of the one second is 0.483, shown as 48%.
    EXPECT_EQ(text->text(), "48%");  // 29 frames of 1/60 s
    app.StepSeconds(0.6);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(app.ActiveScene()->name(), "game");
    // The loading scene is gone by now, so loading, text and fill must not be used past this
    // point.
    EXPECT_EQ(app.FindScene("loading"), nullptr);
}

}  // namespace
}  // namespace game
