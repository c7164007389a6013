/*
 * Looks the shell's scene up by name in the current application and creates it when none is found.
 */
#include "shell/ShellScene.h"

#include "engine/core/App.h"
#include "engine/core/Scene.h"

namespace shell {

engine::Scene& ShellScene::Get() {
    engine::App& app = engine::App::Current();
    if (engine::Scene* scene = app.FindScene(kName)) {
        return *scene;
    }
    return app.CreateScene(kName);
}

}  // namespace shell
