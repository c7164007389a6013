/*
 * Drives background scene loading frame by frame through App. A loader registered under a name
 * builds its scene, and the operation returned by LoadSceneAsync reports how far it has got.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Marker : Behaviour {
    int* awakened = nullptr;
    void Awake() override { ++*awakened; }
};

TEST(SceneLoadTest, ABackgroundLoadWaitsForItsActivationThenReplacesTheActiveScene) {
    App app;
    Scene& first = app.CreateScene("first");
    first.CreateObject("old");
    int awakened = 0;
    app.RegisterScene("second", [&](App& a) {
        Scene& s = a.CreateScene("second");
        // Awake writes through a pointer that is assigned after AddComponent returns, so it must
        // not run inside that call; the batch is open for the whole loader.
        App::CreationBatch batch(a);
        s.CreateObject("m").AddComponent<Marker>().awakened = &awakened;
    });
    auto op = app.LoadSceneAsync("second");
    op->allowSceneActivation = false;
    // Several frames show that progress stays at 0.9 while activation is withheld.
    app.StepFrames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(awakened, 0);  // nothing of the new scene runs before its activation
    op->allowSceneActivation = true;
    app.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(awakened, 1);
    ASSERT_NE(app.ActiveScene(), nullptr);
    EXPECT_EQ(app.ActiveScene()->name(), "second");
    EXPECT_EQ(app.FindScene("first"), nullptr);
}

TEST(SceneLoadTest, AnUnknownSceneFinishesWithoutChangingAnything) {
    App app;
    app.CreateScene("only");
    auto op = app.LoadSceneAsync("nowhere");
    app.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(app.ActiveScene()->name(), "only");
}

}  // namespace
}  // namespace engine
