/*
 * Stamps each play with the game time, or 0 when unattached.
 */
#include "engine/anim/Animation.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace engine {

void Animation::Play() {
    playedAt_ = Attached() ? object().app().time().time : 0.0;
    ++timesPlayed_;
}

}  // namespace engine
