#include "engine/platform/JsonWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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
// byte overwrites unless JSON needs it, without a branch that guesses wrong at every quote: for
// the bytes the word-wide copies below leave. Stops at `end` or at the first byte that is not
// printable ASCII; `at` has room for two bytes per byte. Returns where both stopped.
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

constexpr std::size_t kWord = sizeof(std::uint64_t);
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kLow7 = ~kHigh;

// The high bit of each byte of `word` that is `byte`, and no other bit. Exact for every byte:
// no carry runs from one byte into the next.
std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t t = word ^ (kOnes * byte);
    return ~(((t & kLow7) + kLow7) | t) & kHigh;
}

// The high bit of each byte of `word` below 0x20 (a control character) or from 0x80 on (part
// of text beyond ASCII), and no other bit.
std::uint64_t ControlOrWide(std::uint64_t word) {
    return (~((word & kLow7) + kOnes * 0x60) | word) & kHigh;
}

// Where in a word the first byte among `marks` is, counted from the byte first in memory.
std::size_t FirstMarked(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
    }
}

// `marks`, which has one at least, without the mark of its first byte.
std::uint64_t DropFirst(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return marks & (marks - 1);
    } else {
        return marks & ~(std::uint64_t{1} << (63 - std::countl_zero(marks)));
    }
}

// The bytes of `word` from its `skipped`-th on, moved to its start.
std::uint64_t From(std::uint64_t word, std::size_t skipped) {
    if constexpr (std::endian::native == std::endian::little) {
        return word >> (8 * skipped);
    } else {
        return word << (8 * skipped);
    }
}

// Copies the printable ASCII bytes from `in` on to `at` eight at a time while eight are left,
// each quote and backslash after a backslash: a word is stored whole, or in the pieces its
// quotes cut it into, each piece stored as a whole word that the next one partly overwrites.
// Stops before the word that holds a byte that is not printable ASCII, or before `end` less
// than a word; `at` has room for two bytes per byte and a word more. Returns where both stopped.
std::pair<const char*, char*> CopyPrintableWords(const char* in, const char* end, char* at) {
    for (; static_cast<std::size_t>(end - in) >= kWord; in += kWord) {
        std::uint64_t word = 0;
        std::memcpy(&word, in, kWord);
        if (ControlOrWide(word) != 0) [[unlikely]] {
            break;
        }
        std::size_t done = 0;
        for (std::uint64_t slashed = BytesEqual(word, '"') | BytesEqual(word, '\\'); slashed != 0;
             slashed = DropFirst(slashed)) {
            const std::size_t quote = FirstMarked(slashed);
            const std::uint64_t piece = From(word, done);
            std::memcpy(at, &piece, kWord);
            at += quote - done;
            *at++ = '\\';
            done = quote;
        }
        const std::uint64_t piece = From(word, done);
        std::memcpy(at, &piece, kWord);
        at += kWord - done;
    }
    return {in, at};
}

constexpr std::size_t kBlock = 8 * kWord;
// Sixteen bytes compared at once, as the compiler's vectors (of a width every target has); a
// comparison gives each byte all ones where it holds and zero elsewhere.
constexpr std::size_t kLanes = 2 * kWord;
using Lanes = signed char __attribute__((vector_size(kLanes)));
constexpr std::size_t kPiece = 16;

// One bit for each byte of `marks`, a high bit for each: the first byte's is the lowest bit.
// (Each byte's bit goes to its own place in the top byte of the product, and no two partial
// products meet, so nothing carries.)
std::uint64_t Gather(std::uint64_t marks) {
    return ((marks >> 7) * 0x0102040810204080ULL) >> 56;
}

// Copies the `count` bytes at `from` to `at` a piece at a time, a whole piece at least: both
// have room for the last piece in full.
void CopyPieces(char* at, const char* from, std::size_t count) {
    std::memcpy(at, from, kPiece);
    for (std::size_t copied = kPiece; copied < count; copied += kPiece) {
        std::memcpy(at + copied, from + copied, kPiece);
    }
}

// The same as CopyPrintableWords a block of eight words at a time while a block and a piece are
// left: the quotes and backslashes of the block are found first, sixteen bytes at a time, as
// one bit each, and then the runs between them are copied, most in one piece. A save's text has
// a quote every few bytes: found this way, they cost no branch each that guesses wrong, as a
// loop over the quotes of each word does. On a machine whose first byte is not the lowest this
// leaves all to the words.
std::pair<const char*, char*> CopyPrintableBlocks(const char* in, const char* end, char* at) {
    if constexpr (std::endian::native != std::endian::little) {
        return {in, at};
    }
    for (; static_cast<std::size_t>(end - in) >= kBlock + kPiece; in += kBlock) {
        Lanes unusual{};
        std::uint64_t slashed = 0;
        for (std::size_t i = 0; i < kBlock / kLanes; ++i) {
            Lanes lanes;
            std::memcpy(&lanes, in + i * kLanes, kLanes);
            // As signed bytes, those from 0x80 on are below zero, so below 0x20 with the
            // control characters.
            unusual |= lanes < 0x20;
            const Lanes marked = (lanes == '"') | (lanes == '\\');
            std::uint64_t words[kLanes / kWord];
            std::memcpy(words, &marked, kLanes);
            for (std::size_t w = 0; w < kLanes / kWord; ++w) {
                slashed |= Gather(words[w] & kHigh) << (i * kLanes + w * kWord);
            }
        }
        std::uint64_t unusualWords[kLanes / kWord];
        std::memcpy(unusualWords, &unusual, kLanes);
        if ((unusualWords[0] | unusualWords[1]) != 0) [[unlikely]] {
            break;
        }
        std::size_t done = 0;
        for (; slashed != 0; slashed &= slashed - 1) {
            const auto quote = static_cast<std::size_t>(std::countr_zero(slashed));
            CopyPieces(at, in + done, quote - done);
            at += quote - done;
            *at++ = '\\';
            done = quote;
        }
        CopyPieces(at, in + done, kBlock - done);
        at += kBlock - done;
    }
    return {in, at};
}

// Room for any 64-bit integer.
constexpr std::size_t kIntegerRoom = 24;
// The library writes whole numbers from this one on with an exponent.
constexpr double kWholeBelow = 1e15;

}  // namespace

void JsonWriter::Grow(std::size_t bytes) {
    // The room the string already has is taken at once: growing by steps within it fills the
    // same bytes in more calls, and the step past it moves the text to a new allocation.
    out_.resize(std::max({2 * out_.size(), at_ + bytes + 256, out_.capacity()}));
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

JsonWriter& JsonWriter::LongFieldName(const Name& name) {
    const std::string_view text = name.text();
    char* at = Next(name.written());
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
    Done(Number(Next(kIntegerRoom), number));
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    Done(Number(Next(kNumberRoom), number));
    return *this;
}

char* JsonWriter::Number(char* at, std::int64_t number) {
    return std::to_chars(at, at + kIntegerRoom, number).ptr;
}

char* JsonWriter::Number(char* at, double number) {
    if (!std::isfinite(number)) {
        return std::copy_n("null", 4, at);
    }
    // A whole number of fewer than sixteen digits is its digits and ".0" in the library's
    // form: no shorter digits fall within half a unit of its last place, which is below one.
    // Counts and sums of money are mostly such numbers, and its digit search is slow.
    if (const double whole = std::abs(number);
        whole >= 1.0 && whole < kWholeBelow && std::trunc(whole) == whole) {
        at = std::to_chars(at, at + kIntegerRoom, static_cast<std::int64_t>(number)).ptr;
        return std::copy_n(".0", 2, at);
    }
    // The library's own shortest round-trip digits, in its own form ("12.5", "1e+16"), so the
    // text matches its dump() to the byte.
    return nlohmann::detail::to_chars(at, at + kNumberRoom, number);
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

JsonWriter& JsonWriter::Escaped(std::string_view text) {
    Escape(text);
    return *this;
}

JsonWriter& JsonWriter::Verbatim(std::string_view text) {
    Done(std::copy(text.begin(), text.end(), Room(text.size())));
    return *this;
}

void JsonWriter::String(std::string_view text) {
    Verbatim("\"");
    Escape(text);
    Verbatim("\"");
}

void JsonWriter::Escape(std::string_view text) {
    // Two bytes for each, and a piece for the last whole piece stored.
    char* at = Room(2 * text.size() + kPiece);
    const char* in = text.data();
    const char* const end = in + text.size();
    while (true) {
        std::tie(in, at) = CopyPrintableBlocks(in, end, at);
        std::tie(in, at) = CopyPrintableWords(in, end, at);
        std::tie(in, at) = CopyPrintable(in, end, at);
        if (in == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*in++);
        if (c >= 0x80) {
            // Text beyond ASCII: the library checks its UTF-8 and replaces what is not, in its
            // own way; such text is rare in a save, so it is left to the library. Its quotes are
            // not part of the piece.
            const std::string quoted = nlohmann::json(std::string(text))
                                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            Done(std::copy(quoted.begin() + 1, quoted.end() - 1, Room(quoted.size())));
            return;
        }
        const char* escaped = Control(c);
        const std::size_t length = std::char_traits<char>::length(escaped);
        const auto written = static_cast<std::size_t>(at - out_.data());
        // The room counted two bytes for this one.
        out_.resize(out_.size() + length - 2);
        at = std::copy(escaped, escaped + length, out_.data() + written);
    }
    Done(at);
}

}  // namespace engine
