/*
 * Gathers login, shop and rating checks from the models and opens the matching screen. Login
 * decides between the shop and the account screen, which is reached through AppFace and skipped
 * when there is none.
 */
#include "shell/ui/PorticoHelper.h"

#include "shell/model/AppFace.h"
#include "shell/model/GameModel.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIRateUs.h"
#include "shell/ui/screens/UIShop.h"

namespace shell {

bool PorticoHelper::IsShowShop() {
    return HttpDataManager::instance().IsShowShop();
}

void PorticoHelper::OpenPorticoShop() {
    if (PlayerDataModel::GetInstance().IsLogin()) {
        UIMgr::instance().GetUI<UIShop>().Open();
    } else if (IAppFace* face = AppFace::Instance()) {
        face->OpenUIAccount({});
    }
}

// Opens nothing itself: the result only tells whether the player is logged in.
bool PorticoHelper::OpenGameShop() {
    return PlayerDataModel::GetInstance().IsLogin();
}

void PorticoHelper::OpenAccountCheck() {
    if (!PlayerDataModel::GetInstance().IsLogin()) {
        if (IAppFace* face = AppFace::Instance()) {
            face->OpenUIAccount({});
        }
    }
}

bool PorticoHelper::IsShowRateUs() {
    return PlayerDataModel::GetInstance().IsRating() && !GameModel::Instance().IsRateUs();
}

// Tests the condition again itself, so a caller need not ask IsShowRateUs first.
void PorticoHelper::OpenRateUs() {
    if (IsShowRateUs()) {
        UIMgr::instance().GetUI<UIRateUs>().Open();
    }
}

}  // namespace shell
