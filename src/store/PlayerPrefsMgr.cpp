#include "store/PlayerPrefsMgr.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/JsonWriter.h"
#include "engine/platform/Log.h"
#include "store/StoreConstants.h"

namespace shell {

namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string ListText(const std::vector<std::int32_t>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += store::kListSeparator;
        }
        text += std::to_string(list[i]);
    }
    return text;
}

// Whether every byte of `text` is printable ASCII: JSON writes such a byte as it is, or after a
// backslash (a quote and a backslash), each on its own.
bool Plain(std::string_view text) {
    bool plain = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        plain &= c >= 0x20 && c < 0x80;
    }
    return plain;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of `word` that is `byte`, and no other bit.
std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t t = word ^ (kOnes * byte);
    return ~(((t & kLow7) + kLow7) | t | kLow7);
}

// The quotes and backslashes in `text`, a word at a time: each takes a backslash before it in a
// JSON string.
std::size_t Slashes(std::string_view text) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        count += static_cast<std::size_t>(std::popcount(BytesEqual(word, '"') | BytesEqual(word, '\\')));
    }
    for (; at < text.size(); ++at) {
        count += text[at] == '"' || text[at] == '\\' ? std::size_t{1} : std::size_t{0};
    }
    return count;
}

// Whether the eight bytes at `a` and at `b` are the same.
bool SameWord(const char* a, const char* b) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// The bytes `a` and `b` share at their start, and then at their end in what is left; compared
// a word at a time, as a save's record changes in a few places of a long text.
std::pair<std::size_t, std::size_t> Shared(std::string_view a, std::string_view b) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t front = 0;
    while (front + kWord <= most && SameWord(a.data() + front, b.data() + front)) {
        front += kWord;
    }
    while (front < most && a[front] == b[front]) {
        ++front;
    }
    const std::size_t left = most - front;
    std::size_t back = 0;
    while (back + kWord <= left &&
           SameWord(a.data() + a.size() - back - kWord, b.data() + b.size() - back - kWord)) {
        back += kWord;
    }
    while (back < left && a[a.size() - 1 - back] == b[b.size() - 1 - back]) {
        ++back;
    }
    return {front, back};
}

}  // namespace

void PlayerPrefsMgr::Rewrite(Member& member, const std::string& key, const std::string& value) {
    if (member.plain && !member.text.empty()) {
        const auto [front, back] = Shared(member.value, value);
        const std::string_view changed(value.data() + front, value.size() - front - back);
        // The shared start and end are only counted (their written text is copied) and the
        // changed part is written, so the cost follows the change.
        const std::size_t frontSlashes = Slashes(std::string_view(value).substr(0, front));
        // The shared end's are counted there or, when it is the longer part, as those of the
        // old text (its length beyond the old value's) less those before the end.
        const std::string_view was(member.value);
        const std::size_t backSlashes = back <= was.size() - back
                                            ? Slashes(was.substr(was.size() - back))
                                            : member.text.size() - member.keyLength - 2 - was.size() -
                                                  Slashes(was.substr(0, was.size() - back));
        const std::size_t head = member.keyLength + 1 + front + frontSlashes;
        const std::size_t tail = back + backSlashes + 1;
        std::string text(head + 2 * changed.size() + tail, '\0');
        std::memcpy(text.data(), member.text.data(), head);
        char* at = text.data() + head;
        bool plain = true;
        for (const char ch : changed) {
            const auto c = static_cast<unsigned char>(ch);
            plain &= c >= 0x20 && c < 0x80;
            *at = '\\';
            at += ch == '"' || ch == '\\' ? 1 : 0;
            *at++ = ch;
        }
        if (plain) {
            std::memcpy(at, member.text.data() + member.text.size() - tail, tail);
            text.resize(static_cast<std::size_t>(at - text.data()) + tail);
            member.text = std::move(text);
            member.value = value;
            return;
        }
    }
    member.text.clear();
    engine::JsonWriter::AppendString(member.text, key);
    member.text += ':';
    member.keyLength = member.text.size();
    engine::JsonWriter::AppendString(member.text, value);
    member.value = value;
    member.plain = Plain(value);
}

void PlayerPrefsMgr::SetObject(const std::string& key, std::string value) {
    dic_[key] = std::move(value);
}

std::optional<std::string> PlayerPrefsMgr::GetObject(const std::string& key) const {
    const auto it = dic_.find(key);
    if (it == dic_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void PlayerPrefsMgr::SetInt(const std::string& name, std::int32_t value) {
    SetObject(name, std::to_string(value));
}

std::int32_t PlayerPrefsMgr::GetInt(const std::string& name, std::int32_t defaultValue) const {
    const auto it = dic_.find(name);
    if (it == dic_.end()) {
        return defaultValue;
    }
    return ParseWhole<std::int32_t>(it->second).value_or(defaultValue);
}

void PlayerPrefsMgr::SetFloat(const std::string& key, float value) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetObject(key, ec == std::errc() ? std::string(buffer, ptr) : std::string("0"));
}

float PlayerPrefsMgr::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = dic_.find(key);
    if (it == dic_.end()) {
        return defaultValue;
    }
    const std::optional<float> value = ParseWhole<float>(it->second);
    return value && std::isfinite(*value) ? *value : defaultValue;
}

void PlayerPrefsMgr::SetString(const std::string& key, std::string value) {
    SetObject(key, std::move(value));
}

std::string PlayerPrefsMgr::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = dic_.find(key);
    return it == dic_.end() ? defaultValue : it->second;
}

void PlayerPrefsMgr::DeleteKey(const std::string& key) {
    dic_.erase(key);
}

void PlayerPrefsMgr::DeleteAll() {
    dic_.clear();
}

bool PlayerPrefsMgr::HasKey(const std::string& key) const {
    return dic_.find(key) != dic_.end();
}

std::vector<std::string> PlayerPrefsMgr::KeysStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto it = dic_.lower_bound(prefix);
         it != dic_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

std::string PlayerPrefsMgr::SerializeData() const {
    // Written entry by entry in key order, as a JSON object of the same entries would be.
    // Text that is not valid UTF-8 cannot be written as JSON; it is written with replacement
    // characters instead of failing the whole write-out.
    auto member = members_.begin();
    std::size_t size = 2;
    for (const auto& [key, value] : dic_) {
        while (member != members_.end() && member->first < key) {
            member = members_.erase(member);  // an entry deleted since
        }
        if (member == members_.end() || member->first != key) {
            member = members_.emplace_hint(member, key, Member{});
        }
        if (member->second.text.empty() || member->second.value != value) {
            Rewrite(member->second, key, value);
        }
        size += member->second.text.size() + 1;
        ++member;
    }
    members_.erase(member, members_.end());
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& [key, written] : members_) {
        if (text.size() > 1) {
            text += ',';
        }
        text += written.text;
    }
    text += '}';
    return text;
}

bool PlayerPrefsMgr::DeSerializeData(const std::string& json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        engine::Log::Instance().Warning(store::kLogBadText);
        return false;
    }
    std::map<std::string, std::string, std::less<>> entries;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            engine::Log::Instance().Warning(store::kLogBadText);
            return false;
        }
        entries.emplace(it.key(), it.value().get<std::string>());
    }
    dic_ = std::move(entries);
    return true;
}

void PlayerPrefsMgr::AddIntToList(const std::string& key, std::int32_t value) {
    std::vector<std::int32_t> list = GetIntList(key);
    list.push_back(value);
    SetObject(key, ListText(list));
}

std::vector<std::int32_t> PlayerPrefsMgr::GetIntList(const std::string& key) const {
    std::vector<std::int32_t> list;
    const auto it = dic_.find(key);
    if (it == dic_.end()) {
        return list;
    }
    std::string_view rest = it->second;
    while (!rest.empty()) {
        const std::size_t cut = rest.find(store::kListSeparator);
        if (const auto n = ParseWhole<std::int32_t>(rest.substr(0, cut))) {
            list.push_back(*n);
        }
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    return list;
}

void PlayerPrefsMgr::RemoveIntFromList(const std::string& key, std::int32_t value) {
    std::vector<std::int32_t> list = GetIntList(key);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == value) {
            list.erase(it);
            SetObject(key, ListText(list));
            return;
        }
    }
}

}  // namespace shell
