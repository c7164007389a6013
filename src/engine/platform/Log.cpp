/*
 * Drops a line while disabled, else hands it untagged to the sink, or prints it with its level's
 * tag.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

Log& Log::Instance() {
    static Log log;
    return log;
}

void Log::Write(Level level, std::string_view line) {
    if (!enabled_) {
        return;
    }
    if (sink_) {
        sink_(level, line);
        return;
    }
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    // The precision bounds the read, as a string_view need not end in a zero.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    // Moved out whole, so the caller can reinstall it later.
    return std::exchange(sink_, std::move(sink));
}

}  // namespace engine
