#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

namespace engine {

// Keeps texts that could not be read beside the key they were found under, so that support
// can look at them and nothing a player had is thrown away: each one under its own name,
// "<key>.damaged-<UTC time>", up to a bound. When the bound is reached the oldest copies stay
// (they hold what the player had before things went wrong) and the newest copy replaces the
// previous newest one.
class AsideCopies {
  public:
    // The key-value store the copies go into.
    struct Store {
        std::function<std::vector<std::string>(const std::string& prefix)> keysStartingWith;
        std::function<std::optional<std::string>(const std::string& key)> get;
        std::function<bool(const std::string& key, const std::string& text)> set;
        std::function<bool(const std::string& key)> erase;
    };

    static constexpr std::size_t kKept = 8;
    static constexpr const char* kSuffix = ".damaged-";

    // Keeps `text` and returns the name it is kept under: an existing copy's name when the same
    // text is kept already, or empty when the store refused to write it.
    static std::string Keep(const Store& store, const std::string& key, const std::string& text,
                            Clock::TimePoint now);

    // "20261230T041100Z": the UTC time of a copy's name.
    static std::string Stamp(Clock::TimePoint now);
};

}  // namespace engine
