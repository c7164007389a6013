#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// An animated figure: a named looping clip on track 0, a time scale and a skin. The window
// draws it as frame animation from the clip's pictures; headless it is plain state that tests
// can read.
class Skeleton : public Component {
  public:
    explicit Skeleton(std::string_view figure = {}) : figure_(figure) {}

    // How fast the clip plays, 1 for its own pace.
    float timeScale = 1.0f;

  private:
    // What a clip change reads and writes, kept beside the time scale at the front so that
    // setting a walker's clip and pace touches one line.
    bool loop_ = false;
    double clipStart_ = 0.0;
    std::string clip_;

  public:
    // The figure's art: the window draws a clip as the sprites "<figure>_<clip>_0", "_1", ...
    // and, with a skin, tries "<figure>_<skin>_<clip>_<n>" first.
    const std::string& figure() const { return figure_; }

    // Sets a clip on track 0. Setting the clip that already plays keeps its phase.
    void SetAnimation(int track, std::string_view clip, bool loop);
    // The same, for a caller that already holds its app's game time `now`: spares the walk
    // through the object to the app for it.
    void SetAnimation(int track, std::string_view clip, bool loop, double now);
    const std::string& clip() const { return clip_; }
    bool looping() const { return loop_; }
    // Game time at which the clip started, for drawing its frames.
    double clipStart() const { return clipStart_; }

    void SetSkin(std::string_view skin) { skin_.assign(skin.data(), skin.size()); }
    const std::string& skin() const { return skin_; }
    // Applies the skin to the drawn figure (a no-op headless; kept so callers read as intended).
    void SetSlotsToSetupPose() {}

  private:
    std::string figure_;
    std::string skin_;
};

}  // namespace engine
