#pragma once

#include "engine/audio/SoundTable.h"

namespace game {

// The game's sounds: one synthesiser recipe for each clip name of SoundNames, and the level the
// clip is made at (the music is kept quiet under the effects). The program hands the table to
// the window backend, which makes the clips when the sound starts.
class SoundClips {
  public:
    static engine::SoundTable Table();
};

}  // namespace game
