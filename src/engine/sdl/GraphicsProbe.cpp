/*
 * Finds out whether OpenGL runs on graphics hardware. HasGraphicsCard looks for a device node,
 * then forks a child that opens a hidden window and sends the renderer's name through a pipe; the
 * parent waits for it until a deadline and compares it with known software rasterisers. The child
 * keeps a driver's crash or hang out of the calling process, and a failure at any step counts as
 * no card.
 */
#include "engine/sdl/GraphicsProbe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string_view>

namespace engine::sdl {

namespace {

constexpr int kAnswerMilliseconds = 3000;  // a probe that hangs (a broken driver) counts as none
constexpr std::size_t kMaxName = 256;

}  // namespace

bool GraphicsProbe::IsSoftwareRasteriser(const std::string& glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"}) {
        if (glRenderer.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool GraphicsProbe::HasGraphicsDevice() {
    std::error_code ec;
    // With ec, a missing folder gives an empty range instead of an exception, and the search goes
    // on below.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

std::string GraphicsProbe::ProbeRendererName() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {};
    }
    SDL_Window* window =
        SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window == nullptr) {
        return {};
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so no OpenGL header is needed; the context created above is current
    // by now.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool GraphicsProbe::HasGraphicsCard() {
    if (!HasGraphicsDevice()) {
        return false;
    }
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const std::string name = ProbeRendererName();
        // An empty name writes nothing, and the parent then reads end of file and answers false.
        const ssize_t written = write(fds[1], name.data(), std::min(name.size(), kMaxName));
        // Leave at once: the child must not run the parent's exit handlers or flush its buffers.
        _exit(written >= 0 ? 0 : 1);
    }
    // While the parent held its own write end open, read would never report end of file and a good
    // answer would be lost at the deadline.
    close(fds[1]);
    std::string name;
    std::array<char, kMaxName> buffer{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMilliseconds);
    for (;;) {
        // Worked out anew each round, so the limit covers the whole exchange and not each read.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            kill(child, SIGKILL);
            // A partial name must not pass for an answer.
            name.clear();
            break;
        }
        const ssize_t n = read(fds[0], buffer.data(), buffer.size());
        if (n <= 0) {
            break;  // the child is done
        }
        name.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child, killed or finished, so that no zombie stays behind.
    waitpid(child, &status, 0);
    return !name.empty() && !IsSoftwareRasteriser(name);
}

}  // namespace engine::sdl
