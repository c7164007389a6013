#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // and underscores, checked when the code is compiled. The name is also made ready as it is
    // written, `"name":`, to be copied in one piece of a fixed size.
    class Name {
      public:
        // The piece: a name with its quotes and colon that fits is at its start, then zeros.
        static constexpr std::size_t kPiece = 4 * sizeof(std::uint64_t);

        template <std::size_t N>
        consteval Name(const char (&text)[N])
            : text_(text, N - 1),
              piece0_(Word(text_, 0)),
              piece1_(Word(text_, 1)),
              piece2_(Word(text_, 2)),
              piece3_(Word(text_, 3)) {
            for (const char c : text_) {
                const bool plain =
                    (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                if (!plain) {
                    throw "a member's name that JSON would escape";
                }
            }
        }
        std::string_view text() const { return text_; }
        // The length of `"name":`.
        constexpr std::size_t written() const { return text_.size() + 3; }
        // Stores the piece at `at`, which has room for it, when written() is at most kPiece.
        // It is held as words of its own, which the compiler stores as the numbers they are.
        void StorePiece(char* at) const {
            std::memcpy(at, &piece0_, sizeof piece0_);
            std::memcpy(at + 8, &piece1_, sizeof piece1_);
            std::memcpy(at + 16, &piece2_, sizeof piece2_);
            std::memcpy(at + 24, &piece3_, sizeof piece3_);
        }

      private:
        // The `index`-th word of the piece of `text`, its bytes in the order they lie in memory.
        static consteval std::uint64_t Word(std::string_view text, std::size_t index) {
            std::uint64_t word = 0;
            if (text.size() + 3 > kPiece) {
                return word;
            }
            for (std::size_t byte = 0; byte < sizeof word; ++byte) {
                const std::size_t at = index * sizeof word + byte;
                char c = '\0';
                if (at == 0 || at == text.size() + 1) {
                    c = '"';
                } else if (at == text.size() + 2) {
                    c = ':';
                } else if (at <= text.size()) {
                    c = text[at - 1];
                }
                const std::size_t shift =
                    std::endian::native == std::endian::big ? sizeof word - 1 - byte : byte;
                word |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * shift);
            }
            return word;
        }

        std::string_view text_;
        std::uint64_t piece0_;
        std::uint64_t piece1_;
        std::uint64_t piece2_;
        std::uint64_t piece3_;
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

    // A string written in pieces: `text` escaped as inside a JSON string, without quotes, or
    // text copied as it is (the quotes, a piece already escaped). Neither is a value of its
    // own, so no comma goes before it. A piece must not end inside a character beyond ASCII.
    JsonWriter& Escaped(std::string_view text);
    JsonWriter& Verbatim(std::string_view text);

    // The same for a name written in the code, copied without looking for bytes to escape.
    // Written here, so that the compiler, which knows the name, stores its piece at once.
    JsonWriter& FieldName(const Name& name) {
        if (name.written() > Name::kPiece) [[unlikely]] {
            return LongFieldName(name);
        }
        char* at = Next(Name::kPiece);
        // The whole piece: its zeros past the name are room that the next value overwrites.
        name.StorePiece(at);
        Done(at + name.written());
        afterKey_ = true;
        return *this;
    }

    template <class T>
    JsonWriter& Member(std::string_view name, const T& value) {
        Key(name);
        return Value(value);
    }
    template <class T>
    JsonWriter& Field(const Name& name, const T& value) {
        FieldName(name);
        return Value(value);
    }

    // Cuts the room kept ahead of the text; writing may go on after it.
    void Finish() { out_.resize(at_); }
    // The length of the text written so far, the room ahead of it not counted.
    std::size_t size() const { return at_; }

    // Room for any number in the form the writer gives it.
    static constexpr std::size_t kNumberRoom = 64;
    // `number` as Value writes it, at `at`, which has kNumberRoom bytes of room; returns the end.
    static char* Number(char* at, std::int64_t number);
    static char* Number(char* at, double number);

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
    void Escape(std::string_view text);
    JsonWriter& LongFieldName(const Name& name);

    std::string& out_;
    std::size_t at_;         // the end of the text; `out` holds room beyond it
    bool first_ = true;      // nothing written yet in the open object or array
    bool afterKey_ = false;  // a member's name was written and its value is due
};

}  // namespace engine
