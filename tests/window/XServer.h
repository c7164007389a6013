#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace stockpot::test {

// Whether a program is on the PATH (the window tests skip without Xvfb or xdotool).
inline bool Have(const char* program) {
    const std::string probe = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// An X server for one test alone, on the first free display it finds; DISPLAY points at it.
class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Start() {
        pipe_ = popen("Xvfb -displayfd 1 -screen 0 1024x1024x24 -nolisten tcp 2>/dev/null & echo $!", "r");
        char line[64];
        if (pipe_ == nullptr || std::fgets(line, sizeof line, pipe_) == nullptr) {
            return false;
        }
        pid_ = std::atoi(line);
        if (std::fgets(line, sizeof line, pipe_) == nullptr) {
            return false;
        }
        const std::string display = ":" + std::string(line).substr(0, std::string(line).find('\n'));
        setenv("DISPLAY", display.c_str(), 1);
        return true;
    }
    ~XServer() {
        if (pid_ > 0) {
            std::system(("kill " + std::to_string(pid_)).c_str());
        }
        if (pipe_ != nullptr) {
            pclose(pipe_);
        }
    }

  private:
    FILE* pipe_ = nullptr;
    int pid_ = 0;
};

}  // namespace stockpot::test
