#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace fuzz {

// A property every input must keep; a broken one is a finding: it is reported and the input
// is kept by the fuzzer (an abort counts as a crash).
inline void Check(bool kept, const char* property, const std::string& detail = {}) {
    if (!kept) {
        std::fprintf(stderr, "fuzz finding: %s\n%s\n", property, detail.substr(0, 4000).c_str());
        std::abort();
    }
}

// The text of one input.
inline std::string Text(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The game's log lines would drown the fuzzer's own.
inline void Quiet() {
    static const bool quiet = [] {
        engine::Log::Instance().SetEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
