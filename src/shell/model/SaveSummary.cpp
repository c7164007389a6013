/*
 * Boils a saved game down to the few figures a player can recognise it by, and formats cash and
 * time for display. The store text is parsed as an object whose string entries are themselves
 * parsed as JSON, and one that looks like a game record goes on to the record reader. Parsing runs
 * with exceptions off, so damaged text ends as a Broken summary instead of a throw. Nothing is
 * kept between calls.
 */
#include "shell/model/SaveSummary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace shell {

namespace {

using Json = nlohmann::json;

// A number member read as what it is, or `fallback` when it is missing or not a number.
double Number(const Json& object, const char* key, double fallback = 0.0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

// Fractions are cut towards zero, so 12.9 gives 12; a missing or non-numeric member gives 0.
std::int64_t Whole(const Json& object, const char* key) {
    const double value = Number(object, key);
    // Clamped before the conversion, so a wild number cannot make it undefined.
    return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(value, -9.0e15, 9.0e15)) : 0;
}

// The pointer refers into the parsed document and is valid only while that document lives.
const Json* Array(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Whether a parsed value looks like a game record: an object with cash and restaurants.
bool IsRecord(const Json& json) {
    return json.is_object() && json.contains("cash") && json.contains("restaurant");
}

SaveSummary Broken() {
    SaveSummary summary;
    summary.state = SaveSummary::State::Broken;
    return summary;
}

}  // namespace

SaveSummary SaveSummary::FromRecordText(std::string_view recordText) {
    const Json record = Json::parse(recordText.begin(), recordText.end(), nullptr, false);
    // IsRecord must come first: indexing a const object with a key it lacks is undefined.
    if (!IsRecord(record) || !record["cash"].is_number()) {
        return Broken();
    }
    const Json* restaurants = Array(record, "restaurant");
    const double target = Number(record, "targetRestaurant");
    // Checked before the cast to an index below. With 3 restaurants, 2.7 passes and picks index 2,
    // while 3 or -1 gives Broken. A missing target counts as 0, the first restaurant.
    if (restaurants == nullptr || restaurants->empty() || !(target >= 0.0) ||
        target >= static_cast<double>(restaurants->size())) {
        return Broken();
    }
    const Json& played = (*restaurants)[static_cast<std::size_t>(target)];
    if (!played.is_object()) {
        return Broken();
    }
    SaveSummary summary;
    summary.state = State::Game;
    summary.cash = Number(record, "cash");
    summary.diamonds = Whole(record, "diamond");
    if (const Json* kitchens = Array(played, "kitchen")) {
        summary.floors = static_cast<std::int64_t>(kitchens->size());
        for (const Json& kitchen : *kitchens) {
            if (kitchen.is_object()) {
                summary.topKitchenLevel = std::max(summary.topKitchenLevel, Whole(kitchen, "level"));
            }
        }
    }
    if (const Json* profiles = Array(played, "profile")) {
        summary.managers = static_cast<std::int64_t>(profiles->size());
    }
    // Optional: without it lastPlayed stays empty, which TimeText shows as "unknown".
    if (const auto it = played.find("dateTime"); it != played.end() && it->is_string()) {
        summary.lastPlayed = it->get<std::string>();
    }
    return summary;
}

SaveSummary SaveSummary::FromStoreText(std::string_view storeText) {
    const Json store = Json::parse(storeText.begin(), storeText.end(), nullptr, false);
    if (!store.is_object()) {
        return Broken();
    }
    bool brokenRecord = false;
    // A damaged record does not end the search, since another entry may still hold a readable
    // game; the first readable one wins.
    for (const auto& [name, value] : store.items()) {
        if (!value.is_string()) {
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        const Json entry = Json::parse(text, nullptr, false);
        if (IsRecord(entry)) {
            SaveSummary summary = FromRecordText(text);
            if (summary.state == State::Game) {
                return summary;
            }
            brokenRecord = true;
        } else if (entry.is_discarded() && text.find("\"cash\"") != std::string::npos) {
            brokenRecord = true;  // a game record cut short or damaged
        }
    }
    // Broken only when something resembled a game record; otherwise the default summary stands,
    // which is NoGame.
    return brokenRecord ? Broken() : SaveSummary{};
}

std::string SaveSummary::CashText(double cash) {
    if (!std::isfinite(cash)) {
        return "?";
    }
    static constexpr std::array<const char*, 7> kUnits{"", "K", "M", "B", "T", "aa", "ab"};
    std::size_t unit = 0;
    double value = cash;
    // 3100000 is divided twice and prints as "3.10M"; 250000 once, as "250K". At the last unit the
    // division stops and the number just grows longer.
    while (std::fabs(value) >= 1000.0 && unit + 1 < kUnits.size()) {
        value /= 1000.0;
        ++unit;
    }
    std::array<char, 48> text{};
    if (unit == 0) {
        std::snprintf(text.data(), text.size(), "%.0f", value);
    } else {
        std::snprintf(text.data(), text.size(), std::fabs(value) < 100.0 ? "%.2f%s" : "%.0f%s", value,
                      kUnits[unit]);
    }
    return text.data();
}

std::string SaveSummary::TimeText(const std::string& dateTime) {
    // "2027-01-04T11:47:07+00:00" -> "2027-01-04 11:47": the date and the minute, as saved.
    if (dateTime.size() < 16 || dateTime[10] != 'T') {
        return dateTime.empty() ? std::string("unknown") : dateTime;
    }
    // The length check above guarantees both pieces: characters 0 to 9 and 11 to 15. The offset is
    // dropped without converting the time.
    return dateTime.substr(0, 10) + " " + dateTime.substr(11, 5);
}

}  // namespace shell
