/*
 * Turns the arguments after the command name into a map from option name to text, and reads that
 * map back with checks. Parse rejects whatever the command does not list, so the getters only deal
 * with missing or unsuitable values. Each complaint is a UsageError.
 */
#include "cli/CommandLine.h"

#include <charconv>

namespace server {

CommandLine CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& valued,
                               const std::set<std::string>& flags) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            throw UsageError("unexpected argument: " + arg);
        }
        std::string name = arg.substr(2);
        if (line.options_.count(name) == 1) {
            throw UsageError("--" + name + " is given twice");
        }
        if (flags.count(name) == 1) {
            // A flag is stored with empty text, so Has finds it while Require treats it as
            // missing.
            line.options_[name] = "";
        } else if (valued.count(name) == 1) {
            if (i + 1 >= args.size()) {
                throw UsageError("--" + name + " needs a value");
            }
            // The next argument is taken as it stands, even when it begins with dashes: --db
            // --force stores "--force" under db.
            line.options_[name] = args[++i];
        } else {
            throw UsageError("unknown option: " + arg);
        }
    }
    return line;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

std::string CommandLine::Require(const std::string& name) const {
    auto it = options_.find(name);
    if (it == options_.end() || it->second.empty()) {
        throw UsageError("--" + name + " is required");
    }
    return it->second;
}

long long CommandLine::Number(const std::string& name, long long fallback, long long min,
                              long long max) const {
    auto it = options_.find(name);
    if (it == options_.end()) {
        // The fallback skips the range check, so a caller may pass one outside min to max.
        return fallback;
    }
    const std::string& text = it->second;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" fails because end stops before the x; a number too large for long long fails through
    // error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError("--" + name + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return value;
}

}  // namespace server
