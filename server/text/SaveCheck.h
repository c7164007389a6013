// The rules an uploaded save must keep before it is stored: strict UTF-8 without NUL bytes or a
// byte-order mark, holding exactly one JSON object within a nesting depth and a number of values.
// The check builds no tree, so its memory does not grow with what the text nests or holds; the
// same bytes then come back from every back end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct SaveLimits {
    std::size_t maxDepth = 64;        // objects and arrays inside one another, the outer object one
    std::size_t maxValues = 200'000;  // every object, array, string, number, true, false and null
};

class SaveCheck {
  public:
    // Nothing when the text is an acceptable save; otherwise a sentence saying what is wrong.
    static std::optional<std::string> Problem(std::string_view text, SaveLimits limits = {});

    // The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms,
    // no surrogates, nothing above U+10FFFF), or nothing when all of it does.
    static std::optional<std::size_t> FirstBadUtf8(std::string_view text);
};

}  // namespace server
