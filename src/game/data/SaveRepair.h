#pragma once

#include <string>
#include <vector>

namespace game {

struct Configuration;
struct Database;

// Brings a loaded saved game into the ranges the game relies on, so that one damaged value
// cannot stop or corrupt a game: levels to 1..the tuning's maximum, counts and amounts to 0 and
// above, boost strengths above 0, floors to the tuning's maximum, the next barrier to a barrier
// position beside the floors, and the played restaurant to one that exists. Each change is
// described in `repairs`. A bound of the tuning that is not set (0) is not applied.
class SaveRepair {
  public:
    static void Apply(Database& database, const Configuration& config, std::vector<std::string>& repairs);
};

}  // namespace game
