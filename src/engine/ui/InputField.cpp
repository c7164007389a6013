#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {

// The length of the UTF-8 sequence that starts with this byte, or 0 if it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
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

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool ValidUtf8(std::string_view s) {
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

std::size_t CountCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (char c : s) {
        if (!IsContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

}  // namespace

bool InputField::Insert(std::string_view typed) {
    if (!focused || !interactable || !ValidUtf8(typed)) {
        return false;
    }
    std::size_t length = Length();
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(typed[i]));
        const std::string_view one = typed.substr(i, n);
        i += n;
        const auto first = static_cast<unsigned char>(one[0]);
        if (first < 0x20 || first == 0x7F) {
            continue;  // tabs, newlines and other control characters have no place in one line
        }
        if (maxLength != 0 && length >= maxLength) {
            break;
        }
        text.append(one);
        ++length;
        changed = true;
    }
    if (changed) {
        onValueChanged.Invoke();
    }
    return changed;
}

bool InputField::Backspace() {
    if (!focused || !interactable || text.empty()) {
        return false;
    }
    std::size_t cut = text.size() - 1;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    text.erase(cut);
    onValueChanged.Invoke();
    return true;
}

void InputField::Submit() {
    focused = false;
    onSubmit.Invoke();
}

std::string InputField::DisplayText() const {
    if (!password) {
        return text;
    }
    std::string masked;
    const std::size_t n = Length();
    masked.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        masked += "\xE2\x80\xA2";  // a bullet
    }
    return masked;
}

std::size_t InputField::Length() const {
    return CountCodePoints(text);
}

}  // namespace engine::ui
