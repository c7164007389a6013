#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes compact JSON text straight into a string, value by value, without building a
// document first. The text is the one nlohmann::json's dump() gives for the same values (no
// indent, text beyond ASCII kept as it is, invalid UTF-8 replaced by U+FFFD, a number that is
// not finite written as null), so a writer may move to it without changing a byte it writes.
// Commas go in by themselves: each value or member follows the one before it.
//
// The writer keeps room ahead of its text in `out` while it writes; the text there is whole
// after Finish(), which the writer also does when it goes.
class JsonWriter {
  public:
    // A member's name written in the code, which JSON writes as it is: only letters, digits
    // and underscores, checked when the code is compiled.
    class Name {
      public:
        template <std::size_t N>
        consteval Name(const char (&text)[N]) : text_(text, N - 1) {
            for (const char c : text_) {
                const bool plain =
                    (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                if (!plain) {
                    throw "a member's name that JSON would escape";
                }
            }
        }
        std::string_view text() const { return text_; }

      private:
        std::string_view text_;
    };

    // Appends to `out`, which keeps what it already holds.
    explicit JsonWriter(std::string& out) : out_(out), at_(out.size()) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter() { Finish(); }

    JsonWriter& BeginObject() { return Mark('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Mark('['); }
    JsonWriter& EndArray() { return Close(']'); }
    // The name of the next member of the open object; its value comes next.
    JsonWriter& Key(std::string_view name);

    JsonWriter& Value(std::int32_t number);
    JsonWriter& Value(std::int64_t number);
    JsonWriter& Value(double number);
    JsonWriter& Value(bool flag);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    // Without it a literal would be taken for a bool.
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }

    // A value already written as JSON text (by another writer), copied as it is.
    JsonWriter& Raw(std::string_view json);

    // The same for a name written in the code, copied without looking for bytes to escape.
    JsonWriter& FieldName(Name name);

    template <class T>
    JsonWriter& Member(std::string_view name, const T& value) {
        Key(name);
        return Value(value);
    }
    template <class T>
    JsonWriter& Field(Name name, const T& value) {
        FieldName(name);
        return Value(value);
    }

    // Cuts the room kept ahead of the text; writing may go on after it.
    void Finish() { out_.resize(at_); }

    // `text` as a quoted JSON string, appended to `out`.
    static void AppendString(std::string& out, std::string_view text);

  private:
    // Where the next value goes, with room for `bytes` more and for the comma before it,
    // which is written unless the value opens its list or follows its member's name.
    char* Next(std::size_t bytes);
    // At least `bytes` of room from the end of the text.
    char* Room(std::size_t bytes) {
        if (out_.size() - at_ < bytes) [[unlikely]] {
            Grow(bytes);
        }
        return out_.data() + at_;
    }
    void Grow(std::size_t bytes);
    void Done(const char* end) { at_ = static_cast<std::size_t>(end - out_.data()); }
    JsonWriter& Mark(char open);
    JsonWriter& Close(char close);
    void String(std::string_view text);

    std::string& out_;
    std::size_t at_;         // the end of the text; `out` holds room beyond it
    bool first_ = true;      // nothing written yet in the open object or array
    bool afterKey_ = false;  // a member's name was written and its value is due
};

}  // namespace engine
