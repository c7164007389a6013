#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The log: one line per call, to standard error unless a sink is installed (tests install one
// to read what was logged). It can be switched off as a whole.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // The process's log, made on first use.
    static Log& Instance();

    void Write(Level level, std::string_view line);
    void Info(std::string_view line) { Write(Level::Info, line); }
    void Warning(std::string_view line) { Write(Level::Warning, line); }
    void Error(std::string_view line) { Write(Level::Error, line); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Installs a sink and returns the one it replaces; an empty sink means standard error.
    Sink SetSink(Sink sink);

  private:
    Log() = default;
    bool enabled_ = true;
    Sink sink_;
};

}  // namespace engine
