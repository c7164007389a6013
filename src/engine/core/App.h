#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "engine/core/AsyncOperation.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/platform/Random.h"

namespace engine {

class Behaviour;
class Clock;
class Object;

// Draws the loaded scenes; the window backend provides one, the headless backend none.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Draw(const class App& app) = 0;
};

// The running game: its loaded scenes, its frame clock and frame loop, its routines, random
// source and wall clock. Each frame runs, in this order:
//   1. the clock advances by one frame time;
//   2. input: queued taps reach the topmost pointer target under them (a scrolling
//      viewport's content only inside the viewport);
//   3. behaviours: Start for those that became active, then Update;
//   4. routines whose wait is over resume;
//   5. objects destroyed during the frame go, and background scene loads advance;
//   6. the renderer, if any, draws.
// The headless backend steps it with a fixed frame time (1 / target frame rate); tests step it
// frame by frame or second by second.
class App {
  public:
    explicit App(std::uint64_t seed = 1);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // The app the game runs in: the most recently made one that still exists.
    static App& Current();
    static App* TryCurrent();

    // Scenes.
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    // Puts a loaded scene last in drawing (and tap) order, over the others.
    void MoveSceneToEnd(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    // Scenes by name: a builder makes the named scene in this app. A background load keeps the
    // new scene back until its activation is allowed; then it is built, made active, and the
    // scene that was active before is unloaded. Loads advance in the destroy stage of a frame.
    using SceneBuilder = std::function<void(App&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // The first live component of type T in any loaded scene.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& s : scenes_) {
            if (T* t = s->FindObjectOfType<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    // Services.
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Clock& clock() const { return *clock_; }
    // Puts another wall clock in place of the system clock; the app does not own it.
    void SetClock(Clock& clock) { clock_ = &clock; }
    RoutineScheduler& routines() { return routines_; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);
    double FrameTime() const { return frameTime_; }

    // The frame loop.
    void Step() { Step(FrameTime()); }
    void Step(double deltaTime);
    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);

    // Input: a tap at a point of the scene, handled in the input stage of the next frame.
    void Tap(Vector2 point) { taps_.push_back(point); }

    // Application notices, sent to every live behaviour.
    void SendPause(bool paused);
    void SendQuit();
    bool Paused() const { return paused_; }
    // The game asks to quit; the backend ends the loop and sends the quit notice.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Objects made inside a creation batch are woken together when the outermost batch ends,
    // after their fields have been set: a template or scene build opens one.
    class CreationBatch {
      public:
        explicit CreationBatch(App& app) : app_(app) { ++app_.creationDepth_; }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;
        ~CreationBatch() { app_.EndCreation(); }

      private:
        App& app_;
    };

  private:
    friend class Object;
    friend class Behaviour;
    friend void Destroy(Object& object);

    void Register(Behaviour& behaviour);
    void Wake(Behaviour& behaviour);
    void EndCreation();
    void UpdateEnabledState(Behaviour& behaviour);
    // Copies what decides whether `behaviour` updates into its entry of the update list.
    void RefreshUpdate(Behaviour& behaviour);
    void QueueDestroy(Object& object);
    void RunInput();
    void RunBehaviours();
    void CompactUpdated();
    void RunDestroys();
    void TearDown(Object& object);
    void Forget(Behaviour& behaviour);
    void RunLoads();

    Time time_;
    int targetFrameRate_ = 60;
    double frameTime_ = 1.0 / 60;
    Random random_;
    std::unique_ptr<Clock> systemClock_;
    Clock* clock_;
    Renderer* renderer_ = nullptr;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    // A behaviour of the update list, with the game time from which its Update is called:
    // infinity while it is not started, not enabled or gone. The frame's pass reads only these,
    // and touches a behaviour only when its Update is due.
    struct UpdateEntry {
        double from = std::numeric_limits<double>::infinity();
        Behaviour* behaviour = nullptr;
    };
    std::vector<Behaviour*> behaviours_;    // every live behaviour, in the order added
    std::vector<UpdateEntry> updated_;      // those whose Update does something, in that order
    std::vector<Behaviour*> pendingStart_;  // enabled, not yet started
    std::vector<Behaviour*> pendingAwake_;  // made inside a creation batch
    std::vector<Object*> pendingDestroy_;
    std::vector<Vector2> taps_;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    int creationDepth_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool behavioursChanged_ = false;
    bool updatedChanged_ = false;
    App* previous_ = nullptr;
};

}  // namespace engine
