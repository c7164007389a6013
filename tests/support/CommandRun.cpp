/*
 * Drains a shell command's standard output through a pipe, then collects its exit status.
 */
#include "support/CommandRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    const int raw = pclose(pipe);
    // A command ended by a signal has no exit code, so it gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testsupport
