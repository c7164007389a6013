#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

class SpriteCache;

// The frames of the figures' clips: a clip is drawn from the sprites "<figure>_<clip>_0",
// "<figure>_<clip>_1", ... as many as exist, and with a skin "<figure>_<skin>_<clip>_<n>" is
// tried first. A figure with no frames for a clip is drawn still, as "<figure>_<skin>" or
// "<figure>". What exists is found once per figure, skin and clip.
class FigureFrames {
  public:
    static constexpr double kFramesPerSecond = 12.0;
    static constexpr int kMaxFrames = 256;

    explicit FigureFrames(SpriteCache& sprites) : sprites_(sprites) {}

    // The sprite to draw for a clip that has been playing for `elapsed` seconds (already scaled
    // by the time scale); an empty name when there is nothing to draw.
    const std::string& Frame(std::string_view figure, std::string_view skin, std::string_view clip,
                             double elapsed, bool looping);

  private:
    struct Set {
        std::string figure;
        std::string skin;
        std::string clip;
        std::vector<std::string> frames;  // empty: a still picture
        std::string still;                // empty: nothing to draw
    };

    const Set& Find(std::string_view figure, std::string_view skin, std::string_view clip);
    std::vector<std::string> Probe(const std::string& prefix);

    SpriteCache& sprites_;
    std::deque<Set> sets_;  // a deque: the names handed out stay where they are
};

}  // namespace engine::sdl
