/*
 * Switches a figure's clip and stamps its start with game time.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace engine {

void Skeleton::SetAnimation(int track, std::string_view clip, bool loop) {
    // Tested here too, so that repeating the playing clip skips the walk to the app's clock.
    if (clip_ == clip && loop_ == loop) {
        return;
    }
    SetAnimation(track, clip, loop, Attached() ? object().app().time().time : 0.0);
}

void Skeleton::SetAnimation(int /*track*/, std::string_view clip, bool loop, double now) {
    if (clip_ == clip && loop_ == loop) {
        return;
    }
    clip_.assign(clip.data(), clip.size());
    loop_ = loop;
    clipStart_ = now;
}

}  // namespace engine
