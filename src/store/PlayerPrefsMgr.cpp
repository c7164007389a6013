/*
 * Keeps saved entries as plain text in dic_ and caches their JSON form in members_, so that a
 * write-out formats only what changed. Numbers and integer lists become text when set and are
 * parsed again when read. Most setters go through SetObject, which marks the cached text out of
 * date, while the three-argument SetString supplies that text itself. SerializeData brings the
 * cache in step with the entries although it is const, so two threads may not call it at once
 * without a lock.
 */
#include "store/PlayerPrefsMgr.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/JsonWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "store/StoreConstants.h"

namespace shell {

namespace {

// The number has to take up the whole text: "12" gives 12, while "12x" leaves ptr short of the end
// and gives nothing, as an empty text does.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::FromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// {3, 5} becomes "3,5", and an empty list becomes an empty text, which GetIntList reads back as an
// empty list.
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

}  // namespace

// A written key holds at least its colon, so an empty one means not written yet. An entry's key
// never changes, so its text is made once and kept when the value changes.
void PlayerPrefsMgr::WriteKey(Member& member, const std::string& key) {
    if (member.key.empty()) {
        engine::JsonWriter::AppendString(member.key, key);
        member.key += ':';
    }
}

void PlayerPrefsMgr::SetObject(const std::string& key, std::string value) {
    const auto [it, added] = dic_.try_emplace(key);
    if (!added && it->second == value) {
        return;  // its text, when written, stays as it is
    }
    it->second = std::move(value);
    // An entry that has not been written out yet has no cached text to mark; SerializeData makes
    // it when needed.
    if (const auto member = members_.find(key); member != members_.end()) {
        member->second.current = false;
    }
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
    const auto [ptr, ec] = engine::ToChars(buffer, buffer + sizeof buffer, value);
    // If formatting fails, ptr does not mark the end of a usable number, so "0" is stored in its
    // place.
    SetObject(key, ec == std::errc() ? std::string(buffer, ptr) : std::string("0"));
}

float PlayerPrefsMgr::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = dic_.find(key);
    if (it == dic_.end()) {
        return defaultValue;
    }
    const std::optional<float> value = ParseWhole<float>(it->second);
    // A text can parse as a float and still be infinite or not a number; those give the default as
    // well.
    return value && std::isfinite(*value) ? *value : defaultValue;
}

void PlayerPrefsMgr::SetString(const std::string& key, std::string value) {
    SetObject(key, std::move(value));
}

// The quoted text must be the JSON string of the value, quotation marks included. It is marked
// current, so SerializeData copies it as it stands, and a mismatch would save something other than
// what GetString returns.
void PlayerPrefsMgr::SetString(const std::string& key, std::string value, std::string quoted) {
    Member& member = members_[key];
    WriteKey(member, key);
    member.quoted = std::move(quoted);
    member.current = true;
    dic_[key] = std::move(value);
}

std::string PlayerPrefsMgr::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = dic_.find(key);
    return it == dic_.end() ? defaultValue : it->second;
}

void PlayerPrefsMgr::DeleteKey(const std::string& key) {
    dic_.erase(key);
    members_.erase(key);
}

void PlayerPrefsMgr::DeleteAll() {
    dic_.clear();
    members_.clear();
}

bool PlayerPrefsMgr::HasKey(const std::string& key) const {
    return dic_.find(key) != dic_.end();
}

std::vector<std::string> PlayerPrefsMgr::KeysStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    // Keys with the same prefix lie side by side in key order, so the walk starts at the first
    // candidate and stops at the first key that differs. An empty prefix gives every key.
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
    // Two for the braces; each entry then adds one for its comma, so the reserved size covers the
    // whole text.
    std::size_t size = 2;
    for (const auto& [key, value] : dic_) {
        // Both maps are in the same key order, so one pass lines them up. With entries a and c and
        // cached texts a and b, b is dropped and c is added.
        while (member != members_.end() && member->first < key) {
            member = members_.erase(member);  // an entry deleted since
        }
        if (member == members_.end() || member->first != key) {
            member = members_.emplace_hint(member, key, Member{});
        }
        if (!member->second.current) {
            WriteKey(member->second, key);
            member->second.quoted.clear();
            engine::JsonWriter::AppendString(member->second.quoted, value);
            member->second.current = true;
        }
        size += member->second.key.size() + member->second.quoted.size() + 1;
        ++member;
    }
    // Drops cached texts that sort after the last entry. From here both maps hold the same keys,
    // which lets the loop below read members_ alone.
    members_.erase(member, members_.end());
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& [key, written] : members_) {
        // A length of one means only the opening brace is there, so the first entry gets no comma.
        if (text.size() > 1) {
            text += ',';
        }
        text += written.key;
        text += written.quoted;
    }
    text += '}';
    return text;
}

bool PlayerPrefsMgr::DeSerializeData(const std::string& json) {
    // With exceptions off, broken text gives a discarded value, which is not an object, so one
    // test covers both bad JSON and JSON of another type.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        engine::Log::Instance().Warning(store::kLogBadText);
        return false;
    }
    // Collected apart from dic_, so that a value of the wrong type halfway through leaves the
    // current entries untouched.
    std::map<std::string, std::string, std::less<>> entries;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            engine::Log::Instance().Warning(store::kLogBadText);
            return false;
        }
        entries.emplace(it.key(), it.value().get<std::string>());
    }
    dic_ = std::move(entries);
    // The cached texts belong to the replaced entries; if kept, those marked current would be
    // written out in place of the new values.
    members_.clear();
    return true;
}

// Duplicates are kept. The list is written anew from its parsed numbers, so unreadable parts
// vanish: adding 2 to "1,x" stores "1,2".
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
    // Takes one piece per turn, up to the next comma or the end. "3,,x,5" gives 3 and 5.
    while (!rest.empty()) {
        const std::size_t cut = rest.find(store::kListSeparator);
        if (const auto n = ParseWhole<std::int32_t>(rest.substr(0, cut))) {
            list.push_back(*n);
        }
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    return list;
}

// Removes the first match only: taking 2 from "2,5,2" leaves "5,2". Without a match the entry is
// not rewritten, and removing the last number leaves an empty text under the key, not a missing
// key.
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
