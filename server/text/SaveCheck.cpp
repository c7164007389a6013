/*
 * Judges saved text in steps and stops at the first that fails: byte-order mark, UTF-8, NUL bytes,
 * then JSON. For the last step the nlohmann parser calls a Checker as it reads, one method for
 * each kind of event, and a method that returns false ends the parse. The Checker carries the
 * depth, the count of values and a sentence for the problem, which Problem hands back to its
 * caller.
 */
#include "text/SaveCheck.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace server {

namespace {

using Json = nlohmann::json;

// Follows the parser's events: counts values and depth, and stops at the first broken rule.
class Checker {
  public:
    explicit Checker(SaveLimits limits) : limits_(limits) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    // A key is not counted as a value: {"a":[1,2]} counts 4, for the object, the array and the two
    // numbers.
    bool key(Json::string_t&) { return true; }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        // Once the outer object has closed, an error can only come from what follows it. The
        // parser's position counts the bytes read, so one less is the offset of the last of them;
        // a position of 0 must not be lowered, as it is unsigned.
        if (finished_) {
            problem_ = "the saved data has something after its JSON object (at byte " +
                       std::to_string(position - 1) + ")";
        } else {
            problem_ = "the saved data is not valid JSON (at byte " +
                       std::to_string(position == 0 ? 0 : position - 1) + ")";
        }
        return false;
    }

    const std::optional<std::string>& Found() const { return problem_; }

  private:
    bool Value() {
        // No object is open yet, so this is a bare value such as 5 or "x" standing as the whole
        // text.
        if (depth_ == 0) {
            problem_ = std::string(kNotAnObject);
            return false;
        }
        return Count();
    }
    bool Open(bool object) {
        if (depth_ == 0 && !object) {
            problem_ = std::string(kNotAnObject);
            return false;
        }
        // Compared before the step up: with a maxDepth of 64, the 64th opening passes at depth_ 63
        // and the 65th is refused at 64.
        if (depth_ == limits_.maxDepth) {
            problem_ = "the saved data is nested deeper than " + std::to_string(limits_.maxDepth) + " levels";
            return false;
        }
        ++depth_;
        return Count();
    }
    bool Close() {
        --depth_;
        // Inner ends leave depth_ above 0, so this turns true only at the end of the outer object;
        // parse_error relies on it.
        finished_ = depth_ == 0;
        return true;
    }
    bool Count() {
        if (++values_ > limits_.maxValues) {
            problem_ = "the saved data has more than " + std::to_string(limits_.maxValues) + " values";
            return false;
        }
        return true;
    }

    static constexpr std::string_view kNotAnObject = "the saved data is not a JSON object";

    SaveLimits limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    bool finished_ = false;
    std::optional<std::string> problem_;
};

}  // namespace

std::optional<std::size_t> SaveCheck::FirstBadUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must fall in (which rules out
        // overlong forms, surrogates and code points above U+10FFFF).
        std::size_t length = 0;
        // The full range of a continuation byte, which four lead bytes narrow below. For 0xed 0xa0
        // 0x80, the surrogate U+D800, high is 0x9f, so 0xa0 fails.
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return i;
        }
        // The length is tested first, so that bytes[i + 1] is read only when the whole sequence
        // fits. The offset returned is the lead byte's, even when a later byte is the bad one.
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high) {
            return i;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xbf) {
                return i;
            }
        }
        i += length;
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::Problem(std::string_view text, SaveLimits limits) {
    // A byte-order mark is well-formed UTF-8 and the JSON parser skips a leading one, so neither
    // of the later steps would report it.
    if (text.starts_with("\xef\xbb\xbf")) {
        return "the saved data starts with a byte-order mark";
    }
    if (std::optional<std::size_t> bad = FirstBadUtf8(text)) {
        return "the saved data is not valid UTF-8 (at byte " + std::to_string(*bad) + ")";
    }
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return "the saved data contains a NUL byte (at byte " + std::to_string(nul) + ")";
    }
    Checker checker(limits);
    bool ok = Json::sax_parse(text.begin(), text.end(), &checker);
    if (!ok || checker.Found()) {
        return checker.Found().value_or("the saved data is not valid JSON");
    }
    return std::nullopt;
}

}  // namespace server
