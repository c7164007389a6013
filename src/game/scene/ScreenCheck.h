#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"

namespace engine {
class Object;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A debug pass over what is drawn, run in the headless tests and in the window (stockpot --check).
// It lists:
// - every shown text whose lettering is covered by a walking or seated figure, by another text or
//   by a button that is not its own, and every text that does not fit its rectangle (a word wider
//   than the box, or more wrapped lines than its height holds);
// - every button, and every picture a player must read (a skill, an upgrade arrow, an icon beside
//   a number: the signs of SpriteLooks.h), covered by a figure; a station's furniture (the
//   manager's desk, the stove) is no such button or picture: the figures walk in front of it, and
//   what it says (its caption, the skill's time and picture) stands where nothing walks;
// - every sign touching a text it does not belong to; a picture that holds the text's whole
//   lettering (its badge, its button's face) or that the text stands in is the text's own, and a
//   text on an opaque backing of its own (a disc, a toast's strip) is clear of what the backing
//   hides; backgrounds, panel bodies and passing effects (coins, sparks, the fill of a bar) never
//   count;
// - every shown text under 4.5:1 contrast with what is behind it: an outlined text against its
//   rim, any other against the pictures under its lettering, laid over one another in drawing
//   order, each as the mean colour of its art (SpriteLooks.h) times its tint, or a plain
//   rectangle's colour.
// Texts are measured with the advance widths of the game's sans-serif face, so the pass needs no
// renderer. Whatever a panel that takes taps hides is no one's trouble.
class ScreenCheck {
  public:
    enum class Kind {
        CoveredByFigure,
        CoveredByText,
        CoveredByButton,
        DoesNotFit,
        TouchesPicture,
        LowContrast
    };
    enum class Widget { Text, Picture, Button };
    // A box in virtual pixels of the screen.
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Finding {
        Kind kind = Kind::DoesNotFit;
        std::string text;   // what the text says; a picture's sprite; a button's label
        std::string where;  // its object's path in the scene
        std::string by;     // the covering object's path; empty for a text that does not fit
        Widget widget = Widget::Text;
        Rect box;            // of the lettering, the picture or the button
        float contrast = 0;  // for a text under the least contrast
    };
    struct Report {
        std::vector<Finding> findings;
        std::vector<Rect> texts;  // the lettering of every shown text, as checked
    };
    struct Extent {
        engine::Vector2 size;  // of the lettering, wrapped at the box's width
        float widestWord = 0.0f;
    };

    static constexpr float kMinContrast = 4.5f;

    static Report Inspect(const engine::Object& root);
    static std::vector<Finding> Run(const engine::Object& root) { return Inspect(root).findings; }

    // The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
    static float Contrast(engine::Color a, engine::Color b);

    // The lettering of a text of `fontSize` virtual pixels wrapped at `wrapWidth` (0: no wrap).
    static Extent Measure(const std::string& text, float fontSize, bool bold, float wrapWidth);

    static std::string Path(const engine::Object& object);
    static std::string Describe(const Finding& finding);
};

}  // namespace game
