/*
 * Copies the scene settings into statics before any screen opens, then picks the main screen for a
 * logged-in player and the loading screen otherwise.
 */
#include "shell/ui/Portico_Loading.h"

#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"

namespace shell {

void Portico_Loading::Start() {
    GameSceneName = nextSceneName;
    ReloadSceneName = reloadSceneName;
    IsTourist = isTourist;
    IAppFace* face = AppFace::Instance();
    if (face == nullptr) {
        return;
    }
    if (PlayerDataModel::GetInstance().IsLoggedIn()) {
        face->OpenUIMain();
    } else {
        face->OpenUILoading();
    }
}

}  // namespace shell
