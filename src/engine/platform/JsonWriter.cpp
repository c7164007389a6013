#include "engine/platform/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// How a control character is written in a JSON string.
const char* Control(unsigned char c) {
    static const std::array<std::array<char, 7>, 0x20> kEscapes = [] {
        std::array<std::array<char, 7>, 0x20> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = {'\\', 'u', '0', '0', kHex[i >> 4], kHex[i & 0x0F], '\0'};
        }
        table['\b'] = {'\\', 'b'};
        table['\t'] = {'\\', 't'};
        table['\n'] = {'\\', 'n'};
        table['\f'] = {'\\', 'f'};
        table['\r'] = {'\\', 'r'};
        return table;
    }();
    return kEscapes[c].data();
}

// Writes a printable ASCII byte at `at`, after a backslash when JSON needs one, with room for
// two bytes there; returns where the next byte goes.
char* Put(char* at, char ch) {
    const std::size_t slash = ch == '"' || ch == '\\' ? 1 : 0;
    at[0] = '\\';
    at[slash] = ch;
    return at + 1 + slash;
}

// Copies the printable ASCII bytes from `in` on to `at`, each after a backslash that the next
// byte overwrites unless JSON needs it: a save's text is mostly quoted names, and this runs
// without a branch that guesses wrong at every quote. Stops at `end` or at the first byte that
// is not printable ASCII; `at` has room for two bytes per byte. Returns where both stopped.
std::pair<const char*, char*> CopyPrintable(const char* in, const char* end, char* at) {
    for (; in != end; ++in) {
        const auto c = static_cast<unsigned char>(*in);
        if (c < 0x20 || c >= 0x80) {
            break;
        }
        at = Put(at, *in);
    }
    return {in, at};
}

// Room for any 64-bit integer, and for any double in the library's form.
constexpr std::size_t kIntegerRoom = 24;
constexpr std::size_t kDoubleRoom = 64;

}  // namespace

void JsonWriter::Grow(std::size_t bytes) {
    out_.resize(std::max(2 * out_.size(), at_ + bytes + 256));
}

char* JsonWriter::Next(std::size_t bytes) {
    char* at = Room(bytes + 1);
    if (afterKey_) {
        afterKey_ = false;
    } else if (first_) {
        first_ = false;
    } else {
        *at++ = ',';
    }
    return at;
}

JsonWriter& JsonWriter::Mark(char open) {
    char* at = Next(1);
    *at++ = open;
    Done(at);
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::Close(char close) {
    char* at = Room(1);
    *at++ = close;
    Done(at);
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Done(Next(0));
    String(name);
    char* at = Room(1);
    *at++ = ':';
    Done(at);
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::FieldName(Name name) {
    const std::string_view text = name.text();
    char* at = Next(text.size() + 3);
    *at++ = '"';
    at = std::copy(text.begin(), text.end(), at);
    *at++ = '"';
    *at++ = ':';
    Done(at);
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::int32_t number) {
    return Value(static_cast<std::int64_t>(number));
}

JsonWriter& JsonWriter::Value(std::int64_t number) {
    char* at = Next(kIntegerRoom);
    Done(std::to_chars(at, at + kIntegerRoom, number).ptr);
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    char* at = Next(kDoubleRoom);
    if (!std::isfinite(number)) {
        Done(std::copy_n("null", 4, at));
        return *this;
    }
    // The library's own shortest round-trip digits, in its own form ("12.0", "1e+16"), so the
    // text matches its dump() to the byte.
    Done(nlohmann::detail::to_chars(at, at + kDoubleRoom, number));
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    char* at = Next(5);
    Done(flag ? std::copy_n("true", 4, at) : std::copy_n("false", 5, at));
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    Done(Next(0));
    String(text);
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Done(std::copy(json.begin(), json.end(), Next(json.size())));
    return *this;
}

void JsonWriter::AppendString(std::string& out, std::string_view text) {
    JsonWriter(out).Value(text);
}

void JsonWriter::String(std::string_view text) {
    char* at = Room(2 * text.size() + 2);
    *at++ = '"';
    const char* in = text.data();
    const char* const end = in + text.size();
    while (true) {
        std::tie(in, at) = CopyPrintable(in, end, at);
        if (in == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*in++);
        if (c >= 0x80) {
            // Text beyond ASCII: the library checks its UTF-8 and replaces what is not, in its
            // own way; such text is rare in a save, so it is left to the library.
            const std::string quoted = nlohmann::json(std::string(text))
                                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            Done(std::copy(quoted.begin(), quoted.end(), Room(quoted.size())));
            return;
        }
        const char* escaped = Control(c);
        const std::size_t length = std::char_traits<char>::length(escaped);
        const auto written = static_cast<std::size_t>(at - out_.data());
        // The room counted two bytes for this one.
        out_.resize(out_.size() + length - 2);
        at = std::copy(escaped, escaped + length, out_.data() + written);
    }
    *at++ = '"';
    Done(at);
}

}  // namespace engine
