#pragma once

#include <string>

namespace testsupport {

// What a command line printed and how it exited.
struct CommandRun {
    int status = -1;  // the exit status; -1 when it could not start or did not exit normally
    std::string out;  // its standard output (and whatever the command line sends there)
};

// Runs a command line through the shell, so that it may set variables and redirect, and waits
// for its end.
CommandRun RunCommand(const std::string& command);

}  // namespace testsupport
