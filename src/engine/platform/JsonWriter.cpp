#include "engine/platform/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The ASCII bytes that a JSON string cannot hold as they are.
bool Special(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

template <class Int>
void AppendInteger(std::string& out, Int number) {
    std::array<char, 24> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    (void)ec;  // the buffer holds any 64-bit integer
    out.append(buffer.data(), end);
}

}  // namespace

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Separate();
    AppendString(out_, name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::int32_t number) {
    Separate();
    AppendInteger(out_, number);
    return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t number) {
    Separate();
    AppendInteger(out_, number);
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    Separate();
    if (!std::isfinite(number)) {
        out_ += "null";
        return *this;
    }
    // The library's own shortest round-trip digits, in its own form ("12.0", "1e+16"), so the
    // text matches its dump() to the byte.
    std::array<char, 64> buffer{};
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out_.append(buffer.data(), end);
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    Separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    Separate();
    AppendString(out_, text);
    return *this;
}

void JsonWriter::AppendString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.reserve(start + text.size() + 2);
    out += '"';
    const char* run = text.data();  // where the bytes not yet appended begin
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            // Text beyond ASCII: the library checks its UTF-8 and replaces what is not, in its
            // own way; such text is rare in a save, so it is left to the library.
            out.resize(start);
            out += nlohmann::json(std::string(text))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        if (!Special(c)) {
            continue;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        run = p + 1;
        switch (c) {
            case '"':
                out.append("\\\"", 2);
                break;
            case '\\':
                out.append("\\\\", 2);
                break;
            case '\b':
                out.append("\\b", 2);
                break;
            case '\t':
                out.append("\\t", 2);
                break;
            case '\n':
                out.append("\\n", 2);
                break;
            case '\f':
                out.append("\\f", 2);
                break;
            case '\r':
                out.append("\\r", 2);
                break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0x0F]};
                out.append(escaped, sizeof escaped);
                break;
            }
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

}  // namespace engine
