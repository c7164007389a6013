/*
 * Starts programs found on the PATH, with their output in a file, and turns what waitpid reports
 * into an exit code. A child from Start has to be reaped through Wait; Run does both steps itself
 * and reads the output back from a temporary file.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/TempDir.h"

extern char** environ;

namespace testsupport {

pid_t Subprocess::Start(const std::vector<std::string>& argv, const std::string& outputFile) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // The list must end in a null pointer. Its other pointers borrow the strings of argv, which
    // outlive the spawn call.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        // Standard error becomes a copy of descriptor 1, so this must follow the open above.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

int Subprocess::Run(const std::vector<std::string>& argv, std::string* output) {
    TempDir dir("stockpot-run");
    std::string file = dir.Path() + "/output";
    pid_t pid = Start(argv, file);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (output) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        *output = text.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Subprocess::Wait(pid_t pid, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG gives 0 while the child runs, so even a time-out of 0 checks once. After -2 the
        // child is still unreaped and needs another Wait.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace testsupport
