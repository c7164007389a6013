/*
 * Checks how Singleton finds, creates and drops its instance as scene objects and whole App
 * objects come and go. Each test needs a live App with a scene before it calls Instance.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct Registry : Singleton<Registry> {
    int value = 0;
};

TEST(SingletonTest, FindsTheSceneObjectOrMakesOneNamedAfterTheClass) {
    App app;
    Scene& scene = app.CreateScene("s");
    Registry& placed = scene.CreateObject("placed").AddComponent<Registry>();
    placed.value = 7;
    EXPECT_EQ(&Registry::Instance(), &placed);

    Destroy(placed.object());
    app.Step();
    EXPECT_FALSE(Registry::Exists());
    Registry& made = Registry::Instance();
    EXPECT_EQ(made.value, 0);
    EXPECT_EQ(made.object().name(), "engine::(anonymous namespace)::Registry");
    EXPECT_EQ(&Registry::Instance(), &made);
}

TEST(SingletonTest, ADestroyedButNotYetDeletedObjectIsNotReturned) {
    App app;
    Scene& scene = app.CreateScene("s");
    Registry& first = scene.CreateObject("a").AddComponent<Registry>();
    EXPECT_EQ(&Registry::Instance(), &first);
    // No Step follows, so the object is still waiting for deletion and a new one cannot have taken
    // its address.
    Destroy(first.object());
    EXPECT_NE(&Registry::Instance(), &first);
}

TEST(SingletonTest, DoesNotOutliveItsApp) {
    {
        App app;
        app.CreateScene("s");
        Registry::Instance().value = 3;
    }
    // A value of 3 here would mean state had leaked from the first App.
    App app;
    app.CreateScene("s");
    EXPECT_EQ(Registry::Instance().value, 0);
}

}  // namespace
}  // namespace engine
