#pragma once

#include <string>

namespace engine {

// A scene being loaded in the background. Its progress stops at 0.9 (loaded, waiting) until
// `allowSceneActivation` is set; then the scene is made and becomes the active one.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

}  // namespace engine
