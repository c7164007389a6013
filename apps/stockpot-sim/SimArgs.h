#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The command line of stockpot-sim: a command, its plain arguments and its --name value options.
class SimArgs {
  public:
    // Parses argv; `error` says what is wrong when it returns false. Options not in `known`
    // are refused, so a misspelt option is not silently ignored.
    bool Parse(int argc, char** argv, const std::vector<std::string>& known, std::string& error);

    const std::string& command() const { return command_; }
    const std::vector<std::string>& positional() const { return positional_; }
    std::optional<std::string> Option(const std::string& name) const;
    // A whole-number option, or `fallback` when absent; false with `error` when not a number.
    bool IntOption(const std::string& name, long long fallback, long long& out, std::string& error) const;
    bool DoubleOption(const std::string& name, double fallback, double& out, std::string& error) const;

  private:
    std::string command_;
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
};

}  // namespace sim
