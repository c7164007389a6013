#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class App;
struct Time;

// A component with a lifecycle and routines. The frame loop calls, in this order over an
// object's life:
//   Awake()      once, when the object is created (after a template or scene build has set
//                its fields), whether or not it is active;
//   OnEnable()   each time it becomes active and enabled;
//   Start()      once, at the beginning of the first frame in which it is active and enabled;
//   Update()     every frame while active and enabled (from the game time it asked for, if any:
//                see UpdateFrom);
//   OnDisable()  each time it stops being active and enabled, and before it is destroyed;
//   OnDestroy()  once, at the end of the frame in which its object was destroyed.
// OnApplicationPause(bool) and OnApplicationQuit() reach every live behaviour.
class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override Update is left out of the frames' Update pass after
    // its first one.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this behaviour: it runs at once up to its first wait and is
    // stopped when this behaviour's object is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Whether StartRoutine starts routines: not once the object is destroyed.
    bool CanStartRoutines() const;
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool RoutineRunning(RoutineHandle handle) const;

    // The app this behaviour runs in, and its frame clock. Kept from when the behaviour was
    // registered, so that a routine reading the clock every step does not walk its object and
    // scene to find it.
    App& app() const { return *app_; }
    const Time& time() const { return *time_; }

  protected:
    // Tells the frame loop that Update does nothing before game time `time`: it is not called
    // until then. A behaviour that may have work sooner (a change that is due earlier) says so
    // again.
    void UpdateFrom(double time);

  private:
    friend class Object;
    friend class App;
    App* app_ = nullptr;
    const Time* time_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;    // OnEnable ran more recently than OnDisable
    bool updates_ = true;           // Update is its own, as far as the app knows
    double updateFrom_ = -1.0e300;  // the game time before which Update does nothing
    std::size_t appIndex_ = 0;      // place in the app's list of live behaviours
    std::size_t updateIndex_ = 0;   // place in the app's list of behaviours it updates
};

}  // namespace engine
