/*
 * Loads the game scene in the background while the player is on the main screen, and lets it start
 * when play goes ahead. OnShow begins the load with activation held back, and EnterNextScene
 * releases it, either straight from OnPlay or after the account screen calls back. OnUpdate
 * meanwhile keeps the balance and the server notice current. The pending operation is shared
 * state: while it is set, showing the screen again starts no second load.
 */
#include "shell/ui/screens/UIMain.h"

#include "engine/core/App.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "shell/net/ServerMessages.h"
#include "shell/ui/PorticoHelper.h"
#include "shell/ui/Portico_Loading.h"
#include "shell/ui/ShellKit.h"
#include "shell/ui/UIMgr.h"
#include "shell/ui/screens/UIMainLayout.h"

namespace shell {

void UIMain::BuildView(engine::Object& view) {
    namespace L = layout::mainscreen;
    ShellKit::Wall(view, "back", {}, {ui::kScreenWidth, ui::kScreenHeight}).raycastTarget = true;
    ShellKit::Label(view, "title", L::kTitlePosition, L::kTitleSize, ui::kTitle, L::kTitleFontSize,
                    ui::kCream)
        .bold = true;
    ShellKit::Image(view, "chef", L::kChefPosition, L::kChefSize, ui::kSpriteChef);
    balance.Build(view, L::kBalance);
    ShellKit::Button(
        view, "head", L::kHeadPosition, L::kHeadSize, ui::kSpriteBlue, ui::kAccount, [this] { OnHead(); },
        L::kHeadFontSize);
    textId = &ShellKit::Label(view, "textId", L::kUserIdPosition, L::kUserIdSize, "", L::kUserIdFontSize,
                              ui::kCream);
    playBt = &ShellKit::Button(
        view, "play", L::kPlayPosition, L::kPlaySize, ui::kSpriteGreen, ui::kPlay, [this] { OnPlay(); },
        L::kPlayFontSize);
    ShellKit::Button(view, "shop", L::kShopPosition, L::kSideButtonSize, ui::kSpriteBlue, ui::kShop,
                     [] { PorticoHelper::OpenPorticoShop(); });
    ShellKit::Button(view, "exit", L::kExitPosition, L::kSideButtonSize, ui::kSpriteGrey, ui::kExit, [] {
        if (IAppFace* face = AppFace::Instance()) {
            face->OpenUIExit();
        }
    });
    // Without a server address the offline label is fixed and serverStatus stays null, which tells
    // OnUpdate there is no notice to maintain.
    if (HttpDataManager::UrlHost.empty()) {
        ShellKit::Label(view, "offline", L::kOfflinePosition, L::kOfflineSize, ui::kOffline,
                        L::kOfflineFontSize, ui::kCream);
    } else {
        // The server's state, kept in step every frame while the screen shows.
        serverStatus = &ShellKit::Label(view, "serverStatus", L::kOfflinePosition, L::kServerStatusSize, "",
                                        L::kOfflineFontSize, ui::kCream);
    }
    // The balance follows purchases that arrive while the screen shows.
    SetUpdate(true);
}

std::string UIMain::ServerStatusText() {
    // A taken-over session wins over the offline notice when both apply.
    if (PlayerDataModel::GetInstance().SessionTaken()) {
        return std::string(ServerMessages::SessionTaken());
    }
    // Exists is asked first, so instance() is not called before there is a manager.
    if (HttpDataManager::Exists() && HttpDataManager::instance().Offline()) {
        return std::string(ServerMessages::OfflineNotice());
    }
    return {};
}

void UIMain::OnUpdate() {
    // Comes before the null check, because the balance has to move on even when there is no server
    // label.
    balance.Tick(engine::App::Current().time().deltaTime);
    if (serverStatus == nullptr) {
        return;
    }
    const std::string text = ServerStatusText();
    // The notice is worked out every frame, but the label is touched only when the wording
    // differs.
    if (text != serverStatus->text()) {
        serverStatus->SetText(text);
    }
}

// The name is stored before opening because OnShow reads it to start the load. The second
// parameter is ignored.
void UIMain::Open(const std::string& gameSceneName, const std::string& /*loginSceneName*/) {
    nextSceneName = gameSceneName;
    UIBase::Open();
}

void UIMain::OnShow() {
    // Covers an opening without a scene name, and one where an empty name was passed.
    if (nextSceneName.empty()) {
        nextSceneName = Portico_Loading::GameSceneName;
    }
    // A load still pending is kept, even if Open has since been given another scene name. With
    // activation off, the scene can load but waits for EnterNextScene before it takes over.
    if (!asyncOperation && !nextSceneName.empty()) {
        asyncOperation = UIMgr::instance().app().LoadSceneAsync(nextSceneName);
        asyncOperation->allowSceneActivation = false;
    }
    RefreshUserId();
    balance.Show();
    // Run once by hand so that the server notice is right as soon as the screen shows, without
    // waiting for the next frame.
    OnUpdate();
}

void UIMain::RefreshUserId() {
    const PlayerDataModel& model = PlayerDataModel::GetInstance();
    if (textId != nullptr) {
        textId->SetText(model.IsLogin() ? std::string(ui::kUserIdPrefix) + model.UserID()
                                        : std::string(ui::kGuest));
    }
}

void UIMain::OnPlay() {
    // Tourists and logged-in players enter at once. Anyone else gets the account screen, and the
    // scene is entered when that screen calls back.
    if (Portico_Loading::IsTourist || PlayerDataModel::GetInstance().IsLogin()) {
        EnterNextScene();
        return;
    }
    if (IAppFace* face = AppFace::Instance()) {
        face->OpenUIAccount([this] { EnterNextScene(); });
    }
}

void UIMain::OnHead() {
    if (IAppFace* face = AppFace::Instance()) {
        // The same account screen as in OnPlay, but its callback just redraws the user id and the
        // player stays here.
        face->OpenUIAccount([this] { RefreshUserId(); });
    }
}

void UIMain::EnterNextScene() {
    // Activation must be allowed before the pointer is dropped, as this is the screen's handle on
    // the load. Emptying it lets the next OnShow start a fresh one. With nothing pending the
    // screen simply closes.
    if (asyncOperation) {
        asyncOperation->allowSceneActivation = true;
        asyncOperation.reset();
    }
    Close();
}

}  // namespace shell
