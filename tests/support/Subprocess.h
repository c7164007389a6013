#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Runs programs with an argument vector (no shell).
class Subprocess {
  public:
    // Starts the program with stdout and stderr going to outputFile (or inherited when empty).
    static pid_t Start(const std::vector<std::string>& argv, const std::string& outputFile);
    // Runs the program to its end; returns its exit status (-1 when it did not exit normally) and
    // its stdout and stderr together in *output.
    static int Run(const std::vector<std::string>& argv, std::string* output);
    // Waits up to timeoutMs for the process to end; returns its exit status, or -2 if it still runs.
    static int Wait(pid_t pid, int timeoutMs);
};

}  // namespace testsupport
