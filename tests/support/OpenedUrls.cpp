/*
 * Writes a small shell script named xdg-open and puts its folder first on the PATH, so that child
 * processes started later find it before the real one; destruction puts the saved PATH back.
 */
#include "support/OpenedUrls.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {

OpenedUrls::OpenedUrls(const std::string& prefix) : bin_(prefix), file_(bin_.Path() + "/urls.txt") {
    const std::string script = bin_.Path() + "/xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << file_ << "'\n";
    out.close();
    // Closing first flushes the script, so a failed write shows in the stream state.
    if (!out || ::chmod(script.c_str(), 0755) != 0) {
        throw std::runtime_error("cannot write " + script);
    }
    const char* path = std::getenv("PATH");
    path_ = path != nullptr ? path : "";
    ::setenv("PATH", (bin_.Path() + ":" + path_).c_str(), 1);
}

OpenedUrls::~OpenedUrls() {
    ::setenv("PATH", path_.c_str(), 1);
}

}  // namespace testsupport
