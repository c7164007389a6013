#pragma once

#include <span>
#include <string_view>

#include "engine/sdl/Synth.h"

namespace engine::sdl {

// The game's sounds by clip name, each made by the synthesiser when the sound starts up (there
// are no sound files). `level` is the loudest sample of the clip; the music is kept quiet under
// the effects.
class SoundTable {
  public:
    using Recipe = Synth::Buffer (*)(int sampleRate);
    struct Entry {
        std::string_view name;
        Recipe make;
        float level;
        bool loop;  // a music loop, played by a music player
    };

    static std::span<const Entry> Entries();
    static const Entry* Find(std::string_view name);
};

}  // namespace engine::sdl
