/*
 * Walks the text one sequence at a time: the lead byte gives the length, and the bytes after it
 * must be continuations.
 */
#include "engine/platform/Utf8.h"

namespace engine {

std::size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they count as no lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool Utf8::IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool Utf8::Valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t n = SequenceLength(lead);
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) {
                return false;
            }
        }
        // Lead and continuation checks alone would pass E0 80 80 (overlong), ED A0 80 (U+D800) and
        // F4 90 80 80 (U+110000); the second byte rules them out.
        if (n >= 3) {
            const auto second = static_cast<unsigned char>(s[i + 1]);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

}  // namespace engine
