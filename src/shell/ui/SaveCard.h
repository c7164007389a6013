#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "shell/model/SaveSummary.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace shell {

// The figures of one saved game as lines of text, one figure a line: cash, diamonds, floors,
// the highest kitchen level, managers and when it was last played. A game that cannot be read,
// or a store without one, says so on its first line.
class SaveCard {
  public:
    static constexpr std::size_t kLines = 6;

    static std::array<std::string, kLines> Lines(const SaveSummary& summary);
    // One line of the figures: "Cash 12.5K · 20 diamonds · 3 floors ...".
    static std::string OneLine(const SaveSummary& summary);

    // Builds the lines below `parent`, from `top` down, `lineHeight` apart.
    void Build(engine::Object& parent, std::string_view name, engine::Vector2 top, float width,
               float lineHeight, float fontSize);
    void Show(const SaveSummary& summary);

    std::array<engine::ui::Text*, kLines> lines{};
};

}  // namespace shell
