#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes compact JSON text straight into a string, value by value, without building a
// document first. The text is the one nlohmann::json's dump() gives for the same values (no
// indent, text beyond ASCII kept as it is, invalid UTF-8 replaced by U+FFFD, a number that is
// not finite written as null), so a writer may move to it without changing a byte it writes.
// Commas go in by themselves: each value or member follows the one before it.
class JsonWriter {
  public:
    // Appends to `out`, which keeps what it already holds.
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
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

    template <class T>
    JsonWriter& Member(std::string_view name, const T& value) {
        Key(name);
        return Value(value);
    }

    // `text` as a quoted JSON string, appended to `out`.
    static void AppendString(std::string& out, std::string_view text);

  private:
    // The comma before a value, unless it opens its list or follows its member's name.
    void Separate();

    std::string& out_;
    bool first_ = true;      // nothing written yet in the open object or array
    bool afterKey_ = false;  // a member's name was written and its value is due
};

}  // namespace engine
