/*
 * Puts a playable game together for a window test, from its stored data up to the driver that
 * clicks in it. Members are built in the order the header declares them, so storage and link exist
 * before the bridge is set up on them, and the bridge before the app. The constructor makes just
 * the start scene, whose loading screen names the registered game scene as the next one. Open has
 * to succeed before the driver is used, since the driver works through the backend's window.
 */
#include "window/ShellWindow.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/presentation/SoundClips.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "shell/ui/Portico_Loading.h"

namespace stockpot::test {
namespace {

// The bridge set up on the link, before the app that plays the game is made (not without
// preferences: the test finds them missing and stops).
bridge::AppFaceMgr& SetUpFace(const std::string& url, bridge::StoreLink& link, engine::Preferences* prefs,
                              engine::CredentialStore& credentials) {
    bridge::AppFaceMgr::Initialize();
    bridge::AppFaceMgr& face = bridge::AppFaceMgr::Instance();
    face.urlHost = url;
    if (prefs != nullptr) {
        face.Setup(link, *prefs, credentials);
    }
    return face;
}

}  // namespace

ShellWindow::ShellWindow(const std::string& url, const game::Configuration& config,
                         const std::string& dataPrefix, const std::filesystem::path& shots,
                         const std::string& storeText)
    : data(dataPrefix),
      prefs(std::move(engine::Preferences::Open(data.Path()).store)),
      credentials(data.Path()),
      link(storeText,
           [this](const std::string& text, std::string& why) {
               // A failure asked for by the test comes first, so the preferences keep their old
               // text and `why` goes back to the link.
               if (failSave && failSave(why)) {
                   return false;
               }
               return prefs != nullptr && prefs->SetString("portico.store", text);
           }),
      face(SetUpFace(url, link, prefs.get(), credentials)),
      backend(app, {static_cast<int>(game::layout::kScreenWidth),
                    static_cast<int>(game::layout::kScreenHeight), game::SoundClips::Table()}),
      driver(app, backend, shots) {
    driver.pauseEveryFrame = true;
    // `config` is held by reference until the scene is built, so the caller's configuration must
    // outlive this window.
    app.RegisterScene(game::GameScene::kName,
                      [&config](engine::App& a) { game::GameScene::Build(a, config); });
    engine::Scene& first = app.CreateScene("start");
    app.SetActiveScene(first);
    auto& start = first.CreateObject("Portico_Loading").AddComponent<shell::Portico_Loading>();
    start.nextSceneName = game::GameScene::kName;
}

ShellWindow::~ShellWindow() {
    // The bridge is a shared instance that outlasts this window, so it is detached while the link,
    // preferences and credentials it was given still exist.
    face.Detach();
}

bool ShellWindow::Open(std::string& error) {
    return backend.OpenWindow({}, error);
}

}  // namespace stockpot::test
