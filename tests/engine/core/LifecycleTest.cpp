/*
 * Drives an App one frame at a time and compares the calls its behaviours received with an
 * expected list, so that both the calls and their order are fixed. Probes write "tag.call" strings
 * into a shared vector, which tests clear after set-up to look at a single change. Changes of
 * state are reported as they are made, while starting, updating and destroying wait for a step, so
 * where a check stands relative to Step matters. The ObjectTest cases need no frames: they check
 * sibling order, paths, placement and reparenting directly on the object tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Records every lifecycle call with its name.
struct Probe : Behaviour {
    std::vector<std::string>* trace = nullptr;
    std::string tag;
    int field = 0;
    // Starts at -1 so that a probe that has not been woken can be told from one woken while field
    // was still 0.
    int fieldAtAwake = -1;

    void Log(const std::string& what) {
        if (trace != nullptr) {
            trace->push_back(tag + "." + what);
        }
    }
    void Awake() override {
        fieldAtAwake = field;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> trace;  // outlives the app, whose teardown still reports
    App app;
    Scene& scene = app.CreateScene("test");

    // The batch holds Awake back until it goes out of scope on return. Without it Awake would run
    // inside AddComponent, before trace and tag are set, and would leave no entry.
    Probe& Add(Object& o, const std::string& tag) {
        App::CreationBatch batch(app);
        Probe& p = o.AddComponent<Probe>();
        p.trace = &trace;
        p.tag = tag;
        return p;
    }
    using Trace = std::vector<std::string>;
};

TEST_F(LifecycleTest, OrderOverALife) {
    Probe& p = Add(scene.CreateObject("o"), "p");
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable"}));
    // Start waits for the first step and comes just before the first Update; the second step adds
    // an Update alone.
    app.Step();
    app.Step();
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    trace.clear();
    p.object().SetActive(false);
    app.Step();
    p.object().SetActive(true);
    // Showing the object again brings OnEnable and Update but no second Start, and the step taken
    // while it was hidden leaves no entry.
    app.Step();
    EXPECT_EQ(trace, (Trace{"p.OnDisable", "p.OnEnable", "p.Update"}));
    trace.clear();
    Destroy(p.object());
    EXPECT_EQ(trace, Trace{});  // nothing happens before the end of the frame
    app.Step();
    // The object still gets its Update in the frame in which it is destroyed; OnDisable and
    // OnDestroy follow at the end of that frame.
    EXPECT_EQ(trace, (Trace{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateSetsFieldsBeforeAwake) {
    // Runs once for each Instantiate. No Awake is called until it has returned, so fields set
    // after AddComponent, and children built here, are in place by then.
    Template t("thing", [this](Object& o) {
        Probe& p = o.AddComponent<Probe>();
        p.trace = &trace;
        p.tag = "t";
        p.field = 42;
        Object& child = o.CreateChild("child");
        Probe& c = child.AddComponent<Probe>();
        c.trace = &trace;
        c.tag = "c";
    });
    Object& copy = t.Instantiate(scene.root());
    EXPECT_EQ(copy.name(), "thing");
    EXPECT_EQ(copy.GetComponent<Probe>()->fieldAtAwake, 42);
    // The parent is woken and enabled before the child is woken: the calls go object by object,
    // not all Awakes first.
    EXPECT_EQ(trace, (Trace{"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}));
    Object& second = t.Instantiate(scene.root());
    EXPECT_NE(&second, &copy);
    EXPECT_EQ(scene.root().ChildCount(), 2u);
}

TEST_F(LifecycleTest, InactiveObjectWakesButStartsOnlyWhenShown) {
    Object& o = scene.CreateObject("hidden");
    o.SetActive(false);
    // Added to an object that is already hidden, so Awake runs but OnEnable does not. Start stays
    // owed through the two frames below and is paid in the first frame after the object is shown.
    Probe& p = Add(o, "p");
    app.StepFrames(2);
    EXPECT_EQ(trace, (Trace{"p.Awake"}));
    o.SetActive(true);
    app.Step();
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
    (void)p;
}

TEST_F(LifecycleTest, HidingAParentDisablesItsChildren) {
    Object& parent = scene.CreateObject("parent");
    Object& child = parent.CreateChild("child");
    Add(child, "c");
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.SetActive(false);
    parent.SetActive(true);  // the child stays hidden by its own flag
    // The child's own SetActive(false) adds no second OnDisable, as it was already hidden through
    // its parent, and showing the parent adds no OnEnable.
    EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable", "c.OnDisable"}));
}

// Showing and hiding along a tree: parent before children, an object's behaviours in the order
// they were attached, plain components passed over, and objects whose state does not change
// (hidden by their own flag, or a disabled behaviour) not told.
TEST_F(LifecycleTest, ShowingAndHidingTellsTheSubtreeInOrder) {
    struct Case {
        const char* what;
        // Applied in order to a freshly built tree; the log is compared once, after the last step,
        // so expected holds the calls of all steps together.
        std::vector<std::pair<const char*, bool>> steps;  // object, shown
        Trace expected;
    };
    const std::vector<Case> cases = {
        {"hide the top", {{"top", false}}, {"t1.OnDisable", "t2.OnDisable", "a.OnDisable", "b.OnDisable"}},
        {"hide and show the top",
         {{"top", false}, {"top", true}},
         {"t1.OnDisable", "t2.OnDisable", "a.OnDisable", "b.OnDisable", "t1.OnEnable", "t2.OnEnable",
          "a.OnEnable", "b.OnEnable"}},
        {"a child hidden by its own flag stays out",
         {{"a", false}, {"top", false}, {"top", true}},
         {"a.OnDisable", "t1.OnDisable", "t2.OnDisable", "b.OnDisable", "t1.OnEnable", "t2.OnEnable",
          "b.OnEnable"}},
        {"a child shown while its parent is hidden hears nothing",
         {{"a", false}, {"top", false}, {"a", true}, {"top", true}},
         {"a.OnDisable", "t1.OnDisable", "t2.OnDisable", "b.OnDisable", "t1.OnEnable", "t2.OnEnable",
          "a.OnEnable", "b.OnEnable"}},
        {"an object without behaviours passes the change on", {{"bare", false}}, {"b.OnDisable"}},
        {"showing a shown object does nothing", {{"top", true}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the app, whose teardown still reports
        App local;
        Scene& s = local.CreateScene("s");
        auto probe = [&](Object& o, const char* tag) {
            App::CreationBatch batch(local);
            Probe& p = o.AddComponent<Probe>();
            p.trace = &log;
            p.tag = tag;
            return &p;
        };
        Object& top = s.CreateObject("top");
        probe(top, "t1");
        top.AddComponent<Component>();  // not a behaviour: not told
        probe(top, "t2");
        Object& a = top.CreateChild("a");
        probe(a, "a");
        // Has no behaviour of its own but leads to b, so a walk that stopped at objects with
        // nothing to tell would miss b.
        Object& bare = top.CreateChild("bare");
        Object& b = bare.CreateChild("b");
        probe(b, "b");
        probe(bare.CreateChild("off"), "off")->SetEnabled(false);
        // Drops the Awake and OnEnable calls of the set-up, and the OnDisable that switching off
        // "off" caused. From here on any entry from "off" is a failure.
        log.clear();
        for (const auto& [name, shown] : c.steps) {
            // Compared as a string_view because == on two char pointers would compare addresses.
            // The top is picked directly since the search covers what lies below it; a name in
            // steps must exist in the tree, as the result is used unchecked.
            Object* o = std::string_view(name) == "top" ? &top : top.FindDescendant(name);
            o->SetActive(shown);
        }
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdate) {
    Probe& p = Add(scene.CreateObject("o"), "p");
    app.Step();
    trace.clear();
    p.SetEnabled(false);
    app.Step();
    p.SetEnabled(true);
    // Both calls come straight from SetEnabled: OnEnable is there although no step follows it. The
    // frame between them adds no Update.
    EXPECT_EQ(trace, (Trace{"p.OnDisable", "p.OnEnable"}));
}

// Asks at each Update to be left out of the frames until `from`; records when it ran.
struct Sleeper : Behaviour {
    double from = 0.0;
    std::vector<double> ranAt;
    void Update() override {
        ranAt.push_back(time().time);
        UpdateFrom(from);
    }
    // Stores the time as well as asking for it, so that the next Update repeats this request and
    // not an older one.
    void WakeAt(double time) {
        from = time;
        UpdateFrom(time);
    }
};

TEST_F(LifecycleTest, UpdateIsLeftOutUntilTheTimeItAsksFor) {
    Sleeper& s = scene.CreateObject("s").AddComponent<Sleeper>();
    Add(scene.CreateObject("o"), "p");
    s.from = 0.5;
    app.StepFrames(60);
    // The first frame runs it, then none before 0.5 s, then every frame again.
    ASSERT_GE(s.ranAt.size(), 2u);
    EXPECT_LT(s.ranAt[0], 0.5);
    EXPECT_GE(s.ranAt[1], 0.5);
    // The wait ends on the first frame at or after 0.5 s, so the run is late by less than one
    // frame.
    EXPECT_LT(s.ranAt[1], 0.5 + app.FrameTime());
    for (std::size_t i = 2; i < s.ranAt.size(); ++i) {
        EXPECT_NEAR(s.ranAt[i] - s.ranAt[i - 1], app.FrameTime(), 1e-9);
    }
    // The behaviour after it is updated every frame all the same.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.Update"), 60);

    // Asked from outside, a later time holds it back and an earlier one brings it back.
    const std::size_t runs = s.ranAt.size();
    // Ten seconds is far more than the five frames stepped next, so no run may be added. The
    // current time, asked for below, has already been reached and lets the very next frame run it.
    s.WakeAt(app.time().time + 10.0);
    app.StepFrames(5);
    EXPECT_EQ(s.ranAt.size(), runs);
    s.WakeAt(app.time().time);
    app.Step();
    EXPECT_EQ(s.ranAt.size(), runs + 1);
}

TEST_F(LifecycleTest, AnUpdateThatDisablesOrHoldsBackALaterOneTakesEffectInTheSameFrame) {
    // One behaviour's Update disables the next one, or asks it to wait; neither is updated in
    // that frame, and each comes back on the frame it is enabled again or its time comes.
    struct Switch : Behaviour {
        Behaviour* disable = nullptr;
        Sleeper* holdBack = nullptr;
        void Update() override {
            if (disable != nullptr) {
                disable->SetEnabled(false);
                disable = nullptr;
            }
            if (holdBack != nullptr) {
                holdBack->WakeAt(time().time + 0.5);
                holdBack = nullptr;
            }
        }
    };
    Switch& sw = scene.CreateObject("switch").AddComponent<Switch>();
    Probe& p = Add(scene.CreateObject("o"), "p");
    Sleeper& s = scene.CreateObject("s").AddComponent<Sleeper>();
    app.Step();
    trace.clear();
    const std::size_t runs = s.ranAt.size();

    sw.disable = &p;
    sw.holdBack = &s;
    app.Step();
    // The same time the switch read in its Update, so the sleeper is due at heldAt + 0.5.
    const double heldAt = app.time().time;
    EXPECT_EQ(trace, (Trace{"p.OnDisable"}));
    EXPECT_EQ(s.ranAt.size(), runs);

    p.SetEnabled(true);
    app.StepSeconds(0.4);
    // 0.4 s is 24 frames at 60 per second, all of them updating p, and still short of the
    // sleeper's 0.5 s. The 0.2 s after that carries the clock past it.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.Update"), 24);
    EXPECT_EQ(s.ranAt.size(), runs);
    app.StepSeconds(0.2);
    ASSERT_GT(s.ranAt.size(), runs);
    EXPECT_GE(s.ranAt[runs], heldAt + 0.5);
    EXPECT_LT(s.ranAt[runs], heldAt + 0.5 + app.FrameTime());
}

TEST_F(LifecycleTest, DestroyTakesChildrenAlongAndMarksThemAtOnce) {
    Object& parent = scene.CreateObject("parent");
    Object& child = parent.CreateChild("child");
    Add(parent, "p");
    Add(child, "c");
    Destroy(child);
    Destroy(parent);  // child and parent both asked: each goes once
    EXPECT_TRUE(child.Destroyed());
    // Destroy has only marked the objects so far. The trace is cleared here so that the counts
    // below cover the step that removes them.
    trace.clear();
    app.Step();
    EXPECT_EQ(scene.root().ChildCount(), 0u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, NoticesReachEveryLiveBehaviourEvenHiddenOnes) {
    Add(scene.CreateObject("a"), "a");
    Object& b = scene.CreateObject("b");
    b.SetActive(false);
    Add(b, "b");
    trace.clear();
    app.SendPause(true);
    app.SendPause(false);
    app.SendQuit();
    // One notice goes to both behaviours before the next is sent, and b hears them although it was
    // hidden before its probe was added.
    EXPECT_EQ(trace, (Trace{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsBehaviours) {
    Scene& other = app.CreateScene("other");
    Add(other.CreateObject("o"), "o");
    trace.clear();
    app.UnloadScene(other);
    // Unloading does not wait for the end of a frame: the calls are there before any step. The
    // step at the end checks that the frame loop runs on without the scene.
    EXPECT_EQ(trace, (Trace{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(app.FindScene("other"), nullptr);
    app.Step();
}

TEST(ObjectTest, SiblingOrderAndPaths) {
    App app;
    Scene& scene = app.CreateScene("s");
    Object& list = scene.CreateObject("list");
    Object& a = list.CreateChild("a");
    list.CreateChild("b");
    Object& c = list.CreateChild("c");
    c.SetSiblingIndex(0);
    EXPECT_EQ(list.Child(0).name(), "c");
    EXPECT_EQ(a.SiblingIndex(), 1);
    // An index past the end means last place: c, a, b becomes c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(list.Child(2).name(), "a");
    a.CreateChild("deep");
    EXPECT_NE(scene.Find("list/a/deep"), nullptr);
    EXPECT_EQ(scene.Find("list/x"), nullptr);
}

TEST(ObjectTest, PositionsFollowParentsAndScale) {
    App app;
    Object& parent = app.CreateScene("s").CreateObject("p");
    parent.transform().localPosition = {100, 200};
    parent.transform().localScale = {2, 2};
    Object& child = parent.CreateChild("c");
    child.transform().localPosition = {10, -5};
    child.transform().size = {20, 10};
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 200 + 2 * -5 = 190.
    EXPECT_EQ(child.transform().Position(), (Vector2{120, 190}));
    // The size scales to 40 by 20 around (120, 190), so the box runs from (100, 180) to (140,
    // 200). This point is its corner: the edge counts as inside, and one unit further left does
    // not.
    EXPECT_TRUE(child.transform().Contains({100, 180}));
    EXPECT_FALSE(child.transform().Contains({99, 180}));
    child.transform().SetPosition({0, 0});
    // Setting a world position solves for the local one: (0 - 100) / 2 = -50 and (0 - 200) / 2 =
    // -100.
    EXPECT_EQ(child.transform().localPosition, (Vector2{-50, -100}));
}

TEST(ObjectTest, PlacementTakesEachLevelsOwnScale) {
    // Every level scales differently, so a scale taken from the wrong level shows.
    App app;
    Object& root = app.CreateScene("s").CreateObject("root");
    root.transform().localPosition = {100, 200};
    root.transform().localScale = {2, 3};
    Object& mid = root.CreateChild("mid");
    mid.transform().localPosition = {10, -5};
    mid.transform().localScale = {0.5f, 2};
    Object& leaf = mid.CreateChild("leaf");
    leaf.transform().localPosition = {4, 1};
    leaf.transform().localScale = {3, 1};

    const Transform::Placement placed = leaf.transform().Placed();
    // mid lies at (100 + 2 * 10, 200 + 3 * -5) = (120, 185) with a total scale of (2 * 0.5, 3 * 2)
    // = (1, 6). The leaf's offset takes that scale and not its own: (120 + 1 * 4, 185 + 6 * 1).
    EXPECT_EQ(placed.position, (Vector2{124, 191}));
    EXPECT_EQ(placed.scale, (Vector2{3, 6}));
    EXPECT_EQ(leaf.transform().Position(), placed.position);
    EXPECT_EQ(leaf.transform().Scale(), placed.scale);
    EXPECT_EQ(mid.transform().Position(), (Vector2{120, 185}));

    leaf.transform().SetPosition({0, 0});
    EXPECT_EQ(leaf.transform().localPosition, (Vector2{-120, -185 / 6.0f}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ObjectTest, ReparentingMovesTheObjectAndItsActiveState) {
    App app;
    Scene& scene = app.CreateScene("s");
    Object& shown = scene.CreateObject("shown");
    Object& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.transform().localPosition = {50, 0};
    Object& item = shown.CreateChild("item");
    item.transform().localPosition = {10, 10};
    // Keeping the world position means the local one must change: under a parent at (50, 0) the
    // item's (10, 10) becomes (-40, 10). Its active state is not kept, as it now follows the
    // hidden parent.
    EXPECT_TRUE(item.SetParent(hidden, /*keepWorldPosition=*/true));
    EXPECT_EQ(item.Parent(), &hidden);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(item.transform().Position(), (Vector2{10, 10}));
    EXPECT_EQ(shown.ChildCount(), 0u);
    // Refused with false, since accepting it would close the tree into a loop.
    EXPECT_FALSE(hidden.SetParent(item));  // not under its own child
}

}  // namespace
}  // namespace engine
