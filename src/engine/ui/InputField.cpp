/*
 * Edits the text only at its end and by whole UTF-8 characters, so a text that starts valid stays
 * valid. Insert and Backspace work only while the field is focused and interactable, and raise
 * OnValueChanged once per call that changed the text. Submit drops the focus before its
 * subscribers run, so one of them may focus the field again.
 */
#include "engine/ui/InputField.h"

#include "engine/platform/Utf8.h"

namespace engine::ui {

namespace {

std::size_t CountCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (char c : s) {
        if (!Utf8::IsContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

}  // namespace

bool InputField::Insert(std::string_view typed) {
    if (!focused || !interactable || !Utf8::Valid(typed)) {
        return false;
    }
    std::size_t length = Length();
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8::SequenceLength(static_cast<unsigned char>(typed[i]));
        const std::string_view one = typed.substr(i, n);
        i += n;
        const auto first = static_cast<unsigned char>(one[0]);
        if (first < 0x20 || first == 0x7F) {
            continue;  // tabs, newlines and other control characters have no place in one line
        }
        // The limit counts code points, not bytes: with maxLength 3 and "ab" held, typing "cd"
        // adds "c" and stops.
        if (maxLength != 0 && length >= maxLength) {
            break;
        }
        text.append(one);
        ++length;
        changed = true;
    }
    if (changed) {
        OnValueChanged.Invoke();
    }
    return changed;
}

bool InputField::Backspace() {
    if (!focused || !interactable || text.empty()) {
        return false;
    }
    std::size_t cut = text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a two-byte character loses both.
    while (cut > 0 && Utf8::IsContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    text.erase(cut);
    OnValueChanged.Invoke();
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
    // A bullet takes three bytes in UTF-8.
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
