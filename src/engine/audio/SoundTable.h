#pragma once

#include <span>
#include <string_view>

#include "engine/audio/Synth.h"

namespace engine {

// A game's sounds by clip name, each made by the synthesiser when the sound starts up (there
// are no sound files). The game owns its entries and hands the table to the backend that makes
// the sound; the table only looks them up. `level` is the loudest sample of the clip.
class SoundTable {
  public:
    using Recipe = Synth::Buffer (*)(int sampleRate);
    struct Entry {
        std::string_view name;
        Recipe make;
        float level;
        bool loop;  // a music loop, played by a music player
    };

    SoundTable() = default;
    explicit SoundTable(std::span<const Entry> entries) : entries_(entries) {}

    std::span<const Entry> Entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;

  private:
    std::span<const Entry> entries_;
};

}  // namespace engine
