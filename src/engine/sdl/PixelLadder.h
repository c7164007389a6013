#pragma once

#include <algorithm>
#include <bit>

namespace engine::sdl {

// Rounds a pixel size up to one of a few sizes per octave (at most 1/8 larger), so that a
// picture or text that grows or shrinks smoothly (a pop-in, a resized window) is rasterised at a
// handful of sizes instead of one per frame, and drawn scaled down a little.
struct PixelLadder {
    static constexpr int kMax = 4096;

    static int Up(int pixels) {
        pixels = std::clamp(pixels, 1, kMax);
        const int octave = static_cast<int>(std::bit_floor(static_cast<unsigned>(pixels)));
        const int step = std::max(1, octave / 8);
        return std::min(kMax, (pixels + step - 1) / step * step);
    }
};

}  // namespace engine::sdl
