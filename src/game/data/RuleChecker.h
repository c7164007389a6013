#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/NumberText.h"

namespace game {

// Collects the broken rules of an authored file, each as "path: rule", in the order they were
// checked. The checks return whether the rule held, so that a caller can skip the rules that
// need it.
class RuleChecker {
  public:
    std::vector<std::string> broken;

    bool Require(bool ok, const std::string& path, const std::string& rule);

    template <typename T>
    bool AtLeast(T value, T minimum, const std::string& path) {
        return Require(value >= minimum, path,
                       "must be at least " + Text(minimum) + " (is " + Text(value) + ")");
    }

    template <typename T>
    bool Positive(T value, const std::string& path) {
        return Require(std::isfinite(static_cast<double>(value)) && value > T{0}, path,
                       "must be positive (is " + Text(value) + ")");
    }

    template <typename T>
    bool NotNegative(T value, const std::string& path) {
        return Require(std::isfinite(static_cast<double>(value)) && value >= T{0}, path,
                       "must not be negative (is " + Text(value) + ")");
    }

    // Levels that never go down; the first one that does is reported.
    void Ascending(const std::vector<std::int32_t>& levels, const std::string& path);

    // A number in a report: integers in full, floats and doubles with the fewest digits that read
    // back as the same value.
    template <typename T>
    static std::string Text(T v) {
        char buffer[64];
        const auto result = engine::ToChars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, result.ptr);
    }
};

}  // namespace game
