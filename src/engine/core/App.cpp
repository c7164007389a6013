/*
 * Runs the frame loop, owns the scenes and takes behaviours through their life. Register enters a
 * behaviour in two lists; Wake, UpdateEnabledState and RunBehaviours lead it through Awake,
 * OnEnable, Start and Update, and TearDown takes it out through OnDisable and OnDestroy. These
 * callbacks may add or remove behaviours while a list is being walked, so additions go at the end,
 * and a removal only empties its slot and sets a flag. RunDestroys and CompactUpdated close the
 * gaps later and renumber what is left.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/platform/SystemClock.h"

namespace engine {

namespace {
App* current = nullptr;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

App::App(std::uint64_t seed)
    : random_(seed), systemClock_(std::make_unique<SystemClock>()), clock_(systemClock_.get()) {
    // Apps nest like a stack: a newer one takes over as current, and its destructor hands back to
    // the one before it.
    previous_ = current;
    current = this;
}

App::~App() {
    // Scenes go before the hand-back below, so an OnDestroy that asks for the current app can
    // still get this one.
    while (!scenes_.empty()) {
        UnloadScene(*scenes_.back());
    }
    routines_.StopEverything();
    if (current == this) {
        current = previous_;
    }
}

App& App::Current() {
    if (current == nullptr) {
        std::fputs("fatal: the game asked for its app before one was made\n", stderr);
        std::abort();
    }
    return *current;
}

App* App::TryCurrent() {
    return current;
}

Scene& App::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    // The first scene becomes active by itself; later ones do not.
    if (active_ == nullptr) {
        active_ = &scene;
    }
    return scene;
}

void App::UnloadScene(Scene& scene) {
    TearDown(scene.root());
    // Objects of this scene may still be queued for destruction. Emptying the queue now leaves no
    // pointer in it to objects that are freed with the scene.
    RunDestroys();
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Holding the scene here puts off its destructor to the end of the function, when the list and
    // active_ no longer refer to it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

void App::MoveSceneToEnd(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes_.end() && std::next(it) != scenes_.end()) {
        // Moving A in A, B, C gives B, C, A: the others keep their order.
        std::rotate(it, std::next(it), scenes_.end());
    }
}

Scene* App::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void App::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : sceneBuilders_) {
        if (n == name) {
            // A second registration replaces the builder, so each name occurs once.
            b = std::move(builder);
            return;
        }
    }
    sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

std::shared_ptr<AsyncOperation> App::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    loads_.push_back(op);
    return op;
}

void App::RunLoads() {
    if (loads_.empty()) {
        return;
    }
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    // The list is emptied first, so a load requested by a builder, or one put back below, waits
    // for the next frame instead of growing the list being walked.
    pending.swap(loads_);
    for (const auto& op : pending) {
        const SceneBuilder* builder = nullptr;
        for (const auto& [n, b] : sceneBuilders_) {
            if (n == op->sceneName) {
                builder = &b;
            }
        }
        if (builder == nullptr) {
            op->isDone = true;  // nothing to load; the caller finds no new scene
            continue;
        }
        op->progress = 0.9f;
        // A held load stays at 0.9 and is looked at again each frame until its activation is
        // allowed.
        if (!op->allowSceneActivation) {
            loads_.push_back(op);
            continue;
        }
        Scene* previous = active_;
        (*builder)(*this);
        // When the builder left active_ alone, the last scene in the list takes over. If that is
        // still the old scene, nothing is unloaded.
        if (active_ == previous) {
            if (Scene* made = scenes_.empty() ? nullptr : scenes_.back().get(); made != previous) {
                active_ = made;
            }
        }
        if (previous != nullptr && previous != active_) {
            UnloadScene(*previous);
        }
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void App::SetTargetFrameRate(int framesPerSecond) {
    // At least 1, which keeps the division below from dividing by zero.
    targetFrameRate_ = std::max(1, framesPerSecond);
    frameTime_ = 1.0 / targetFrameRate_;
}

void App::Step(double deltaTime) {
    ++time_.frameCount;
    time_.deltaTime = static_cast<float>(deltaTime);
    time_.time += deltaTime;
    routines_.BeginFrame(time_.frameCount, time_.time);
    // Most frames have no taps, nothing to destroy and no scene to load: those passes are
    // entered only when they have work.
    if (!taps_.empty()) {
        RunInput();
    }
    RunBehaviours();
    routines_.ResumeDue();
    if (!pendingDestroy_.empty() || behavioursChanged_ || updatedChanged_) {
        RunDestroys();
    }
    if (!loads_.empty()) {
        RunLoads();
    }
    if (renderer_ != nullptr) {
        renderer_->Draw(*this);
    }
}

void App::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void App::StepSeconds(double seconds) {
    // Rounding can leave the quotient a hair above a whole number, and ceil would then add a
    // frame; the small subtraction prevents that. At 60 frames a second, 1 second gives 60 frames
    // and 0.01 gives 1.
    const double frames = std::ceil(seconds / FrameTime() - 1e-9);
    StepFrames(static_cast<int>(std::max(0.0, frames)));
}

void App::SendPause(bool paused) {
    paused_ = paused;
    // The count is fixed and the walk goes by index, because a notice may add behaviours and move
    // the list. Those added meanwhile are not notified, and null slots belong to behaviours
    // already forgotten.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->awoken_) {
            b->OnApplicationPause(paused);
        }
    }
}

void App::SendQuit() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b != nullptr && b->awoken_) {
            b->OnApplicationQuit();
        }
    }
}

void App::Register(Behaviour& behaviour) {
    behaviour.app_ = this;
    behaviour.time_ = &time_;
    // Each behaviour knows its slot in both lists, so Forget and RefreshUpdate reach it without a
    // search.
    behaviour.appIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    behaviour.updateIndex_ = updated_.size();
    // The infinite time holds Update back until RunBehaviours has started the behaviour and
    // RefreshUpdate has filled in its real time.
    updated_.push_back({kNever, &behaviour});
    if (creationDepth_ > 0) {
        pendingAwake_.push_back(&behaviour);
    } else {
        Wake(behaviour);
    }
}

void App::Wake(Behaviour& behaviour) {
    if (behaviour.awoken_ || behaviour.object().Destroyed()) {
        return;
    }
    // Set before the call, so a second Wake from inside Awake returns at once.
    behaviour.awoken_ = true;
    behaviour.Awake();
    UpdateEnabledState(behaviour);
}

void App::EndCreation() {
    if (--creationDepth_ > 0) {
        return;
    }
    // Awake may make further objects; they are woken in the same pass.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        if (Behaviour* b = pendingAwake_[i]) {
            // If an Awake opens and closes a batch of its own, the nested EndCreation walks the
            // whole list and clears it. Wake skips those already woken, and this loop then ends
            // because the list is empty.
            Wake(*b);
        }
    }
    pendingAwake_.clear();
}

void App::UpdateEnabledState(Behaviour& b) {
    if (!b.awoken_) {
        return;
    }
    // enabledCalled_ tells whether OnEnable has run without its OnDisable. Comparing it with the
    // wanted state keeps the two calls in pairs and makes a repeated call do nothing.
    const bool should = b.enabled_ && b.object().activeInHierarchy() && !b.object().Destroyed();
    if (should && !b.enabledCalled_) {
        // The flag and the update entry change before the callback, so a nested call from OnEnable
        // sees the new state.
        b.enabledCalled_ = true;
        RefreshUpdate(b);
        b.OnEnable();
        if (!b.started_) {
            // Enabling, disabling and enabling again before the first Start queues it twice;
            // RunBehaviours checks started_ and starts it once.
            pendingStart_.push_back(&b);
        }
    } else if (!should && b.enabledCalled_) {
        b.enabledCalled_ = false;
        RefreshUpdate(b);
        b.OnDisable();
    }
}

void App::RefreshUpdate(Behaviour& b) {
    // The entry may have been dropped and its index taken over by another behaviour, so it is
    // checked before writing.
    if (b.updateIndex_ < updated_.size() && updated_[b.updateIndex_].behaviour == &b) {
        updated_[b.updateIndex_].from = b.started_ && b.enabledCalled_ ? b.updateFrom_ : kNever;
    }
}

void App::RunInput() {
    std::vector<Vector2> taps;
    // A tap made by a click handler goes into the emptied list and waits for the next frame.
    taps.swap(taps_);
    for (Vector2 p : taps) {
        // The topmost target is the last one met in drawing order: scenes in load order, each
        // tree depth first with later siblings over earlier ones.
        Object* hit = nullptr;
        auto visit = [&](auto&& self, Object& o) -> void {
            if (!o.activeInHierarchy()) {
                return;
            }
            for (const auto& c : o.Components()) {
                // One component that refuses taps shuts out its object and the whole subtree.
                if (!c->TakesTaps()) {
                    return;
                }
            }
            bool clips = false;
            for (const auto& c : o.Components()) {
                if (hit != &o && c->IsPointerTarget() && o.transform().Contains(p)) {
                    hit = &o;
                }
                clips = clips || c->ClipsChildren();
            }
            if (clips && !o.transform().Contains(p)) {
                return;  // the children lie outside the part of them that is seen
            }
            for (std::size_t i = 0; i < o.ChildCount(); ++i) {
                self(self, o.Child(i));
            }
        };
        for (const auto& s : scenes_) {
            visit(visit, s->root());
        }
        // The click climbs from the target through its parents until a component reports it
        // handled; a tap that hit nothing is dropped.
        for (Object* o = hit; o != nullptr; o = o->Parent()) {
            bool handled = false;
            for (const auto& c : o->Components()) {
                if (c->OnPointerClick()) {
                    handled = true;
                    break;
                }
            }
            if (handled) {
                break;
            }
        }
    }
}

void App::RunBehaviours() {
    if (!pendingStart_.empty()) {
        std::vector<Behaviour*> starting;
        // Behaviours enabled by a Start below join the emptied list and start in the next frame.
        starting.swap(pendingStart_);
        for (Behaviour* b : starting) {
            // One that is inactive by now leaves the queue; UpdateEnabledState queues it again
            // when it is next enabled.
            if (b != nullptr && !b->started_ && b->IsActiveAndEnabled()) {
                b->started_ = true;
                RefreshUpdate(*b);
                b->Start();
            }
        }
    }
    // Taken after the starts, so a behaviour started above can have its first Update in this same
    // frame. Cleared slots and behaviours not yet due cost one comparison, since infinity is never
    // reached.
    const std::size_t count = updated_.size();
    const double now = time_.time;
    for (std::size_t i = 0; i < count; ++i) {
        // By index: an Update may add behaviours, and the list may move.
        if (now >= updated_[i].from) {
            Behaviour* b = updated_[i].behaviour;
            b->Update();
            // The slot is compared again because the Update may have removed its own behaviour and
            // emptied it.
            if (!b->updates_ && updated_[i].behaviour == b) {
                updated_[i] = {};  // its Update is the empty one: no need to call it again
                updatedChanged_ = true;
            }
        }
    }
    CompactUpdated();
}

void App::CompactUpdated() {
    if (!updatedChanged_) {
        return;
    }
    updatedChanged_ = false;
    std::erase_if(updated_, [](const UpdateEntry& e) { return e.behaviour == nullptr; });
    // erase_if keeps the order of updates but shifts the entries, so the stored indices must be
    // rewritten or RefreshUpdate and Forget would miss them.
    for (std::size_t i = 0; i < updated_.size(); ++i) {
        updated_[i].behaviour->updateIndex_ = i;
    }
}

void App::QueueDestroy(Object& object) {
    if (object.destroyRequested_ || object.Parent() == nullptr) {
        return;  // already going, or a scene's root, which goes with its scene
    }
    object.destroyRequested_ = true;
    // The object counts as destroyed at once, but it is deleted only in RunDestroys, so code still
    // running on it this frame can finish.
    object.MarkDestroyed();
    pendingDestroy_.push_back(&object);
}

void App::RunDestroys() {
    // An OnDestroy may queue further objects, so batches are taken until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        // An object whose ancestor also goes is deleted with that ancestor.
        std::erase_if(batch, [](Object* o) {
            for (Object* p = o->Parent(); p != nullptr; p = p->Parent()) {
                if (p->destroyRequested_) {
                    return true;
                }
            }
            return false;
        });
        // The callbacks of the whole batch run before the first deletion, so an OnDestroy can
        // still reach the other objects in it.
        for (Object* o : batch) {
            TearDown(*o);
        }
        for (Object* o : batch) {
            std::unique_ptr<Object> owned = o->Parent()->DetachChild(*o);
        }
    }
    if (behavioursChanged_) {
        behavioursChanged_ = false;
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            behaviours_[i]->appIndex_ = i;
        }
    }
    CompactUpdated();
}

void App::TearDown(Object& object) {
    object.MarkDestroyed();
    for (const auto& c : object.Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // OnDisable goes only to a behaviour whose OnEnable has run, and OnDestroy only to one
            // that was woken. Parents are torn down before their children.
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                RefreshUpdate(*b);
                b->OnDisable();
            }
            if (b->awoken_) {
                b->OnDestroy();
            }
            routines_.StopAll(b);
            Forget(*b);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        TearDown(object.Child(i));
    }
}

void App::Forget(Behaviour& b) {
    if (b.appIndex_ < behaviours_.size() && behaviours_[b.appIndex_] == &b) {
        // Emptying the slot, rather than erasing it, keeps the indices of the others valid during
        // a walk.
        behaviours_[b.appIndex_] = nullptr;
        behavioursChanged_ = true;
    }
    if (b.updateIndex_ < updated_.size() && updated_[b.updateIndex_].behaviour == &b) {
        updated_[b.updateIndex_] = {};
        updatedChanged_ = true;
    }
    // No index is kept for these two lists, so they are searched; the loops that read them skip
    // nulls.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &b, static_cast<Behaviour*>(nullptr));
}

}  // namespace engine
