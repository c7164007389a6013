/*
 * Splits a command line into one command, its plain arguments and a map of option texts, and turns
 * those texts into numbers when a command asks for them. Parse has to run first, since the lookups
 * read what it stored. A malformed number goes unnoticed until a command reads that option.
 */
#include "SimArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace sim {

namespace {

// The option `name` read in full as a T, or `fallback` when it is absent; false with `error`
// saying it takes `what` when it is not one (or, for a fraction, not a finite one).
template <class T>
bool NumberOption(const SimArgs& args, const std::string& name, T fallback, T& out, std::string_view what,
                  std::string& error) {
    const auto text = args.Option(name);
    if (!text) {
        out = fallback;
        return true;
    }
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, out);
    // from_chars stops at the first character it cannot use, so success alone is not enough:
    // "12x", or "1.5" for a whole number, leaves ptr short of end.
    bool read = ec == std::errc() && ptr == end;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also accepts "inf" and "nan", which a caller's later test such as idle < 0
        // would let through.
        read = read && std::isfinite(out);
    }
    if (!read) {
        error = "--" + name + " takes " + std::string(what) + ", not '" + *text + "'";
        return false;
    }
    return true;
}

}  // namespace

bool SimArgs::Parse(int argc, char** argv, const std::vector<std::string>& known, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            const std::string name = arg.substr(2);
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                error = "unknown option " + arg;
                return false;
            }
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--idle -1" stores "-1". A
            // repeated option keeps its last value.
            options_[name] = argv[++i];
        } else if (command_.empty()) {
            command_ = arg;
        } else {
            positional_.push_back(arg);
        }
    }
    return true;
}

std::optional<std::string> SimArgs::Option(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool SimArgs::IntOption(const std::string& name, long long fallback, long long& out,
                        std::string& error) const {
    return NumberOption(*this, name, fallback, out, "a whole number", error);
}

bool SimArgs::DoubleOption(const std::string& name, double fallback, double& out, std::string& error) const {
    return NumberOption(*this, name, fallback, out, "a number", error);
}

}  // namespace sim
