#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// A mistake on the command line; its text says what is wrong.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `stockpot-server COMMAND [--option VALUE | --flag]...`
class CommandLine {
  public:
    // `valued` and `flags` are the options the command knows (without the leading dashes).
    static CommandLine Parse(const std::vector<std::string>& args, const std::set<std::string>& valued,
                             const std::set<std::string>& flags);

    bool Has(const std::string& name) const { return options_.count(name) == 1; }
    std::string Get(const std::string& name, const std::string& fallback) const;
    std::string Require(const std::string& name) const;
    // A whole number between min and max; fallback when the option is absent.
    long long Number(const std::string& name, long long fallback, long long min, long long max) const;

  private:
    std::map<std::string, std::string> options_;
};

}  // namespace server
