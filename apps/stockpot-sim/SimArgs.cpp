#include "SimArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sim {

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
    const auto text = Option(name);
    if (!text) {
        out = fallback;
        return true;
    }
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, out);
    if (ec != std::errc() || ptr != end) {
        error = "--" + name + " takes a whole number, not '" + *text + "'";
        return false;
    }
    return true;
}

bool SimArgs::DoubleOption(const std::string& name, double fallback, double& out, std::string& error) const {
    const auto text = Option(name);
    if (!text) {
        out = fallback;
        return true;
    }
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, out);
    if (ec != std::errc() || ptr != end || !std::isfinite(out)) {
        error = "--" + name + " takes a number, not '" + *text + "'";
        return false;
    }
    return true;
}

}  // namespace sim
