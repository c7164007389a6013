/*
 * Stores a text under a name built from its key and a UTC stamp, and relies on those names sorting
 * by age to find the newest copy.
 */
#include "engine/platform/AsideCopies.h"

#include <algorithm>
#include <ctime>

namespace engine {

std::string AsideCopies::Stamp(Clock::TimePoint now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

std::string AsideCopies::Keep(const Store& store, const std::string& key, const std::string& text,
                              Clock::TimePoint now) {
    const std::string prefix = key + kSuffix;
    std::vector<std::string> kept = store.keysStartingWith(prefix);
    for (const std::string& k : kept) {
        if (store.get(k) == text) {
            return k;
        }
    }
    // Names sort by their time; copies made within one second get a counter after it, padded
    // so that they sort too.
    std::sort(kept.begin(), kept.end());
    const std::string base = prefix + Stamp(now);
    std::string name = base;
    // With the base name taken, the next tries end in -002, then -003; the plain base sorts before
    // them.
    for (int n = 2; std::find(kept.begin(), kept.end(), name) != kept.end(); ++n) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "-%03d", n);
        name = base + counter;
    }
    // After the sort the last name is the newest, so at eight copies that one makes room. If it
    // cannot be erased nothing is written, and the bound holds.
    if (kept.size() >= kKept && !store.erase(kept.back())) {
        return {};
    }
    return store.set(name, text) ? name : std::string();
}

}  // namespace engine
