/*
 * Turns a figure, skin, clip and playing time into a sprite name. Frame takes the names from Find,
 * which probes the sprite cache on the first request for a combination and answers later ones from
 * sets_. An empty result is kept too, so a sprite that appears afterwards is not noticed.
 */
#include "engine/sdl/FigureFrames.h"

#include <cmath>

#include "engine/sdl/SpriteCache.h"

namespace engine::sdl {

std::vector<std::string> FigureFrames::Probe(const std::string& prefix) {
    std::vector<std::string> frames;
    // Numbers must run from 0 without a gap: with 0, 1 and 3 present, only two frames are found.
    for (int n = 0; n < kMaxFrames; ++n) {
        std::string name = prefix + std::to_string(n);
        if (!sprites_.Exists(name)) {
            break;
        }
        frames.push_back(std::move(name));
    }
    return frames;
}

const FigureFrames::Set& FigureFrames::Find(std::string_view figure, std::string_view skin,
                                            std::string_view clip) {
    for (const Set& s : sets_) {
        if (s.figure == figure && s.skin == skin && s.clip == clip) {
            return s;
        }
    }
    Set set{std::string(figure), std::string(skin), std::string(clip), {}, {}};
    const std::string base = set.figure + "_";
    if (!clip.empty()) {
        if (!skin.empty()) {
            set.frames = Probe(base + set.skin + "_" + set.clip + "_");
        }
        if (set.frames.empty()) {
            set.frames = Probe(base + set.clip + "_");
        }
    }
    if (set.frames.empty()) {
        if (!skin.empty() && sprites_.Exists(base + set.skin)) {
            set.still = base + set.skin;
        } else if (!figure.empty()) {
            set.still = set.figure;  // drawn as a plain rectangle if even this is missing
        }
    }
    sets_.push_back(std::move(set));
    return sets_.back();
}

const std::string& FigureFrames::Frame(std::string_view figure, std::string_view skin, std::string_view clip,
                                       double elapsed, bool looping) {
    const Set& set = Find(figure, skin, clip);
    if (set.frames.empty()) {
        return set.still;
    }
    const auto count = static_cast<long long>(set.frames.size());
    // At 12 frames a second, 0.5 s gives index 6: a clip of 4 frames shows frame 2 when looping
    // and otherwise stays on frame 3.
    auto index = static_cast<long long>(std::floor(elapsed * kFramesPerSecond));
    if (looping) {
        index %= count;
        // The remainder keeps the sign of a negative index: -1 of 4 frames becomes 3.
        if (index < 0) {
            index += count;
        }
    } else {
        index = index < 0 ? 0 : (index >= count ? count - 1 : index);
    }
    return set.frames[static_cast<std::size_t>(index)];
}

}  // namespace engine::sdl
