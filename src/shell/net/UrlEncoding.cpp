/*
 * Escapes names and values byte by byte and joins them into one string.
 */
#include "shell/net/UrlEncoding.h"

namespace shell {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncoding::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed; a byte above 0x7F would then give a negative index into kHex.
        // The two UTF-8 bytes of é become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4U];
            out += kHex[c & 0x0FU];
        }
    }
    return out;
}

std::string UrlEncoding::Join(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // An empty `out` marks the first field, as even an empty name and value write '='.
        if (!out.empty()) {
            out += '&';
        }
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace shell
