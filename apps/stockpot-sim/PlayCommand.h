#pragma once

#include <ostream>
#include <string>

namespace game {
struct Configuration;
}

namespace sim {

class SimArgs;

// Plays simulated hours of the real game scene headless with the greedy bot, printing one line
// per simulated ten minutes and, at the end, the bot's timeline and the speed of the run.
class PlayCommand {
  public:
    struct Options {
        double hours = 1;
        unsigned long long seed = 1;
        std::string savePath;  // continue from it if it exists; write the store there at the end
        std::string csvPath;
        long long awaySeconds = 0;  // the game was closed this long since the save
    };

    static bool Parse(const SimArgs& args, Options& options, std::string& error);
    static bool Run(const Options& options, const game::Configuration& config, std::ostream& out,
                    std::string& error);
};

}  // namespace sim
