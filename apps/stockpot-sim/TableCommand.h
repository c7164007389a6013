#pragma once

#include <ostream>
#include <string>

namespace game {
struct Configuration;
}

namespace sim {

class SimArgs;

// CSV tables of a tuning, for designers: per level of a station, or per floor.
class TableCommand {
  public:
    // `what` is kitchen, elevator, restaurant or floors. Returns false with the reason when the
    // arguments do not make a table.
    static bool Run(const std::string& what, const SimArgs& args, const game::Configuration& config,
                    std::ostream& out, std::string& error);
};

}  // namespace sim
