/*
 * Writes the advert watch records as JSON text and reads them back, one member per reward. Reading
 * is lenient: whatever is missing or of the wrong type keeps its default, so a damaged entry does
 * not cost the others.
 */
#include "game/data/AdWatchData.h"

#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The member names of the rewards, in the order of AdReward.
constexpr const char* kNames[] = {"incomeBoost", "freeHire", "barrierCut",
                                  "diamonds",    "fullSale", "offlineDouble"};
// Stops the build when the names and the reward count differ; it cannot notice a wrong order.
static_assert(std::size(kNames) == static_cast<std::size_t>(kAdRewardCount));

AdWatch ReadWatch(const Json& j) {
    AdWatch w;
    if (!j.is_object()) {
        return w;
    }
    const auto watched = j.find("watched");
    const auto day = j.find("day");
    const auto last = j.find("lastTime");
    if (watched != j.end() && watched->is_number_integer()) {
        const auto n = watched->get<std::int64_t>();
        // Clamped to the 32-bit range before narrowing: -5 becomes 0 and 3000000000 becomes
        // 2147483647.
        w.watched = n < 0 ? 0 : (n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n));
    }
    if (day != j.end() && day->is_string()) {
        w.day = day->get<std::string>();
    }
    if (last != j.end() && last->is_string()) {
        w.lastTime = last->get<std::string>();
    }
    return w;
}

}  // namespace

std::string AdWatchData::ToJson() const {
    // The ordered type keeps the members in the order of the rewards instead of sorting them by
    // name.
    OrderedJson j = OrderedJson::object();
    for (std::int32_t i = 0; i < kAdRewardCount; ++i) {
        const AdWatch& w = Of(static_cast<AdReward>(i));
        j[kNames[i]] = OrderedJson{{"watched", w.watched}, {"day", w.day}, {"lastTime", w.lastTime}};
    }
    return j.dump();
}

AdWatchData AdWatchData::FromJson(std::string_view text) {
    AdWatchData data;
    // With exceptions switched off, malformed text yields a discarded value, which is no object
    // and so returns the default records.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        return data;
    }
    for (std::int32_t i = 0; i < kAdRewardCount; ++i) {
        const auto entry = j.find(kNames[i]);
        if (entry != j.end()) {
            data.Of(static_cast<AdReward>(i)) = ReadWatch(*entry);
        }
    }
    return data;
}

const AdWatch& AdWatchData::Of(AdReward reward) const {
    return ForReward(*this, reward);
}

AdWatch& AdWatchData::Of(AdReward reward) {
    return ForReward(*this, reward);
}

}  // namespace game
