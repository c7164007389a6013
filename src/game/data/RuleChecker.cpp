/*
 * Gathers failed rules in one list and hands each verdict back, so checking can continue after a
 * failure.
 */
#include "game/data/RuleChecker.h"

#include "game/data/JsonFields.h"

namespace game {

bool RuleChecker::Require(bool ok, const std::string& path, const std::string& rule) {
    if (!ok) {
        broken.push_back(path + ": " + rule);
    }
    return ok;
}

void RuleChecker::Ascending(const std::vector<std::int32_t>& levels, const std::string& path) {
    // Starting at 1 lets empty and single-element lists pass; 1, 5, 3 is reported at index 2.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (!Require(levels[i] >= levels[i - 1], JsonFields::Index(path, i),
                     "levels must be in ascending order (" + Text(levels[i]) + " follows " +
                         Text(levels[i - 1]) + ")")) {
            return;
        }
    }
}

}  // namespace game
