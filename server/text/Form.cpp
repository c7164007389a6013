/*
 * Splits form text at each '&' and each piece at its first '=', undoes the escapes on both sides
 * and keeps the pairs in the order they came. Parse gives a whole Form or nothing; Count and One
 * then scan the stored pairs, so a name sent twice stays visible to both.
 */
#include "text/Form.h"

namespace server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the '%' is at 1, and 1 + 2 reaches
            // the size 3, so nothing is read past the end.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%2F" gives 2 * 16 + 15 = 47, the byte '/'. The loop's own step passes the '%', the
            // one below passes the digits.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<Form> Form::Parse(std::string_view text) {
    Form form;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        std::size_t eq = pair.find('=');
        // Split first, unescape after: "a%3Db=1" is the name "a=b" with the value "1". Without an
        // '=' the whole piece is the name and the value is empty.
        std::optional<std::string> name = Unescape(pair.substr(0, eq));
        std::optional<std::string> value =
            Unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::size_t Form::Count(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& field : fields_) {
        n += field.first == name ? 1U : 0U;
    }
    return n;
}

std::optional<std::string> Form::One(std::string_view name) const {
    const std::string* found = nullptr;
    for (const auto& field : fields_) {
        if (field.first == name) {
            if (found) {
                return std::nullopt;
            }
            found = &field.second;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace server
