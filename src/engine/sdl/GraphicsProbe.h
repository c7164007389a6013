#pragma once

#include <string>

namespace engine::sdl {

// Whether this machine has a graphics card that draws OpenGL, found without loading OpenGL into
// the game's own process: OpenGL drawn on the CPU (Mesa's llvmpipe, in a virtual machine, a
// remote desktop, Xvfb) costs several times SDL's own 2D software renderer, and its libraries
// stay mapped (tens of megabytes) once loaded, even after the renderer that used them is gone.
//
// With no graphics device node at all (/dev/dri/renderD*, /dev/nvidia*) the answer is no without
// a probe. Otherwise a child process opens a hidden OpenGL window and reports the renderer's
// name; a software rasteriser, a failure or a child that does not answer in time is no.
//
// Call it before SDL's video subsystem starts in this process: the child starts its own.
class GraphicsProbe {
  public:
    static bool HasGraphicsCard();
    // Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser on the CPU.
    static bool IsSoftwareRasteriser(const std::string& glRenderer);
    // Whether a device node of a graphics card that could draw OpenGL exists.
    static bool HasGraphicsDevice();

  private:
    // Runs in the child: the GL_RENDERER text of a hidden OpenGL window, empty on failure.
    static std::string ProbeRendererName();
};

}  // namespace engine::sdl
