/*
 * Passes a behaviour's state changes on to the app, storing the new value first so that the app
 * reads it. Routines run in the app's scheduler with this behaviour as their owner; before
 * attachment, none is started or stopped.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace engine {

void Behaviour::Update() {
    // Reached when no override replaces Update, so one run shows there is nothing to call.
    updates_ = false;
}

void Behaviour::UpdateFrom(double time) {
    updateFrom_ = time;
    if (app_ != nullptr) {
        app_->RefreshUpdate(*this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (Attached()) {
        app().UpdateEnabledState(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return Attached() && enabled_ && object().activeInHierarchy();
}

bool Behaviour::CanStartRoutines() const {
    return Attached() && !object().Destroyed();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!CanStartRoutines()) {
        return {};
    }
    return app().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (Attached() && !handle.Empty()) {
        app().routines().Stop(handle);
    }
    // Cleared even when nothing was stopped, so the caller never keeps a stale handle.
    handle = {};
}

void Behaviour::StopAllRoutines() {
    if (Attached()) {
        app().routines().StopAll(this);
    }
}

bool Behaviour::RoutineRunning(RoutineHandle handle) const {
    return Attached() && app().routines().Running(handle);
}

}  // namespace engine
