#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Checks on UTF-8 text, for text typed in and text that comes from outside.
class Utf8 {
  public:
    // The length of the UTF-8 sequence that starts with this byte, or 0 if it cannot start one.
    static std::size_t SequenceLength(unsigned char lead);
    static bool IsContinuation(unsigned char c);
    // Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool Valid(std::string_view s);
};

}  // namespace engine
