/*
 * Adds up frame time and, once the interval is reached, asks for shop information if a player is
 * logged in. Ensure creates the poller only when none is found.
 */
#include "shell/net/TopUpPoller.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "shell/ShellScene.h"
#include "shell/model/AppFace.h"
#include "shell/model/ModelConstants.h"
#include "shell/model/PlayerDataModel.h"

namespace shell {

void TopUpPoller::Ensure() {
    if (engine::App::Current().FindObjectOfType<TopUpPoller>() == nullptr) {
        TopUpPoller& poller = ShellScene::Get().CreateObject("TopUpPoller").AddComponent<TopUpPoller>();
        poller.intervalSeconds = model::kShopInfoIntervalSeconds;
    }
}

void TopUpPoller::Update() {
    waited_ += time().deltaTime;
    if (waited_ < intervalSeconds) {
        return;
    }
    // Reset before the log-in test, so a logged-out player also uses up the interval.
    waited_ = 0.0;
    if (PlayerDataModel::GetInstance().IsLogin()) {
        if (IAppFace* face = AppFace::Instance()) {
            face->GetShopInfo();
        }
    }
}

}  // namespace shell
