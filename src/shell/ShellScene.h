#pragma once

namespace engine {
class Scene;
}

namespace shell {

// The shell's own scene: made on first use beside the running one, never the active one when
// another exists, so that scene changes leave it (and the shell's services and screens) alone.
class ShellScene {
  public:
    static constexpr const char* kName = "portico";
    static engine::Scene& Get();
};

}  // namespace shell
