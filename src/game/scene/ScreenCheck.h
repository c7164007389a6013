#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class Object;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A debug pass over what is drawn: every shown text whose lettering is covered by a walking or
// seated figure, by another text or by a button that is not its own, and every text that does not
// fit its rectangle (a word wider than the box, or more wrapped lines than its height holds).
// Texts are measured with the advance widths of the game's sans-serif face, so the pass needs no
// renderer and runs in the headless tests as well as in the window.
class ScreenCheck {
  public:
    enum class Kind { CoveredByFigure, CoveredByText, CoveredByButton, DoesNotFit };
    struct Finding {
        Kind kind = Kind::DoesNotFit;
        std::string text;   // what the text says
        std::string where;  // its object's path in the scene
        std::string by;     // the covering object's path; empty for a text that does not fit
    };
    struct Extent {
        engine::Vector2 size;  // of the lettering, wrapped at the box's width
        float widestWord = 0.0f;
    };

    static std::vector<Finding> Run(const engine::Object& root);

    // The lettering of a text of `fontSize` virtual pixels wrapped at `wrapWidth` (0: no wrap).
    static Extent Measure(const std::string& text, float fontSize, bool bold, float wrapWidth);

    static std::string Path(const engine::Object& object);
    static std::string Describe(const Finding& finding);
};

}  // namespace game
