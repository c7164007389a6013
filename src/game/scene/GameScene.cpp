/*
 * Assembles the game scene in one pass: it makes the service objects, lays out the screen as a top
 * bar, a scrolling world and a layer of panels, and has the builders of the separate areas fill
 * them. The builders hand back pointers, which are gathered in the GameScene result and then
 * linked across the areas. The order matters, since later builders take what earlier ones made:
 * the shop needs the game manager, the boost manager and the coin pool, and the rewards take the
 * whole result. The configuration is kept by address, so it must outlive the scene.
 */
#include "game/scene/GameScene.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/chain/BarrierController.h"
#include "game/chain/ElevatorController.h"
#include "game/chain/GameManager.h"
#include "game/chain/RestaurantController.h"
#include "game/data/DataManager.h"
#include "game/data/ShellLink.h"
#include "game/panels/ElevatorPopup.h"
#include "game/panels/KitchenPopup.h"
#include "game/panels/RestaurantPopup.h"
#include "game/presentation/Rating.h"
#include "game/presentation/SaveNotice.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/StatusMarks.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/scene/BoostBuilder.h"
#include "game/scene/ChainBuilder.h"
#include "game/scene/GameLayout.h"
#include "game/scene/ManagerPanelBuilder.h"
#include "game/scene/OverviewBuilder.h"
#include "game/scene/PanelBuilder.h"
#include "game/scene/PresentationBuilder.h"
#include "game/scene/RewardBuilder.h"
#include "game/scene/ShopBuilder.h"
#include "game/scene/Sprites.h"
#include "game/scene/StatusLayout.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

// The server mark in the top bar and the save strip under it, both hidden until needed.
void BuildStatusMarks(engine::Object& services, engine::Object& hud) {
    namespace st = layout::status;
    StatusMarks& marks = UiKit::Node(services, "StatusMarks").AddComponent<StatusMarks>();
    engine::ui::Button& mark = UiKit::Button(hud, "serverMark", st::kServerMark.position,
                                             st::kServerMark.size, sprites::kButtonBlue, "", [] {
                                                 // The link is looked up at the press, not when the
                                                 // button is built, so a press while there is no
                                                 // current link does nothing.
                                                 if (ShellLink* link = ShellLink::Current()) {
                                                     link->OpenServerMark();
                                                 }
                                             });
    marks.serverMark = &mark.object();
    // The button's own label stays empty; this separate text, as large as the button, is the one
    // StatusMarks holds.
    marks.serverMarkText = &UiKit::Rimmed(UiKit::Label(mark.object(), "text", {}, st::kServerMark.size, "",
                                                       st::kServerMark.fontSize, UiKit::kWhite));
    marks.serverMarkText->bold = true;
    engine::ui::Picture& strip =
        UiKit::Panel(hud, "saveStrip", st::kSaveStrip.position, st::kSaveStrip.size, "", st::kStripColor);
    marks.saveStrip = &strip.object();
    // The text is centred and 24 units narrower than the strip, which leaves 12 free at either
    // end.
    marks.saveStripText =
        &UiKit::Label(strip.object(), "text", {}, {st::kSaveStrip.size.x - 24.0f, st::kSaveStrip.size.y}, "",
                      st::kSaveStrip.fontSize, UiKit::kWhite);
    marks.saveStripText->bold = true;
}

}  // namespace

GameScene GameScene::Build(engine::App& app, const Configuration& config) {
    using namespace layout;
    GameScene g;
    g.scene = &app.CreateScene(kName);
    app.SetActiveScene(*g.scene);
    // Everything is made inside one creation batch, so every behaviour wakes with its fields set,
    // and every Awake (the saved game's load first of all) runs before any Start.
    engine::App::CreationBatch batch(app);

    engine::Object& services = g.scene->CreateObject("services");
    g.dataManager = &UiKit::Node(services, "DataManager").AddComponent<DataManager>();
    g.dataManager->configuration = &config;
    g.gameProcess = &UiKit::Node(services, "GameProcess").AddComponent<GameProcess>();
    g.gameProcess->configuration = &config;
    // A pointer to the app's own generator, so the game process shares one random sequence with
    // the app.
    g.gameProcess->random = &app.random();
    g.tracking = &UiKit::Node(services, "Tracking").AddComponent<Tracking>();
    UiKit::Node(services, "SaveNotice").AddComponent<SaveNotice>();

    // The screen node is centred at {360, 640}, so its children count from the middle: x from -360
    // to 360, y from -640 at the top to 640 at the bottom.
    g.root = &UiKit::Node(g.scene->root(), "screen", {kScreenWidth / 2, kScreenHeight / 2},
                          {kScreenWidth, kScreenHeight});
    // The world fills what the top bar leaves. Its centre is -640 + 140 + 570 = 70, so with its
    // height of 1140 it runs from -500 to 640.
    engine::Object& viewport =
        UiKit::Node(*g.root, "world", {0, -kScreenHeight / 2 + kHudHeight + kWorldHeight / 2},
                    {kScreenWidth, kWorldHeight});
    // The wall behind the world shows wherever no floor covers the viewport.
    UiKit::Wall(viewport, "wall", {}, viewport.transform().size);
    g.scroll = &viewport.AddComponent<engine::ui::ScrollView>();
    // Starts as large as the viewport. The chain is built into this inner node, which the scroll
    // view moves, while the viewport stays put.
    g.world = &UiKit::Node(viewport, "content", {0, 0}, {kScreenWidth, kWorldHeight});
    g.scroll->content = g.world;
    // The centre is -640 + 70 = -570, so the bar ends at -500, just where the world begins.
    g.hud =
        &UiKit::Node(*g.root, "hud", {0, -kScreenHeight / 2 + kHudHeight / 2}, {kScreenWidth, kHudHeight});
    engine::ui::Picture& bar = g.hud->AddComponent<engine::ui::Picture>(sprites::kHudBar);
    bar.naturalSize = g.hud->transform().size;
    g.overlay = &UiKit::Node(*g.root, "overlay", {}, {kScreenWidth, kScreenHeight});

    BuildStatusMarks(services, *g.hud);

    // Built ahead of the other areas because they use its parts: the coin pool goes to the shop,
    // the rating to the barrier and jumpCash to the restaurant.
    const PresentationBuilder::Parts presentation = PresentationBuilder::Build(*g.hud, *g.overlay);
    g.notification = presentation.notification;
    g.soundManager = presentation.soundManager;
    g.settingPopup = presentation.settingPopup;
    g.rating = presentation.rating;
    g.objectPool = presentation.objectPool;
    g.coinPool = presentation.coinPool;

    const ChainBuilder::Parts chain = ChainBuilder::Build(*g.hud, *g.world, config);
    g.gameManager = chain.gameManager;
    g.elevator = chain.elevator;
    g.restaurant = chain.restaurant;
    g.barrier = chain.barrier;

    g.boostManager = &BoostBuilder::Build(*g.hud, *g.overlay, config);
    g.managerPopup = &ManagerPanelBuilder::Build(*g.overlay);
    const PanelBuilder::Parts panels = PanelBuilder::Build(*g.overlay);
    g.kitchenPopup = panels.kitchen;
    g.elevatorPopup = panels.elevator;
    g.restaurantPopup = panels.restaurant;

    // The shop with the inventory, and the overview.
    const ShopBuilder::Parts shop =
        ShopBuilder::Build(*g.hud, *g.overlay, config.shop, *g.gameManager, *g.boostManager, *g.coinPool);
    g.shopManager = shop.shop;
    g.inventory = shop.inventory;
    g.overviewPopup = &OverviewBuilder::Build(*g.hud, *g.overlay, *g.gameManager);

    // The references between the parts, as the editor sets them. What lies within one part,
    // the configuration included, its builder has wired already.
    g.gameManager->boostManager = g.boostManager;
    g.restaurant->boostManager = g.boostManager;
    // The popup pointer is copied into the closure. Capturing g by reference would leave the
    // callback with a dangling reference once Build has returned.
    g.restaurant->upgradePanel = [popup = g.restaurantPopup] { popup->Show(); };
    g.restaurant->jumpCashPrefab = presentation.jumpCash;
    g.elevator->upgradePanel = [popup = g.elevatorPopup] { popup->Show(); };
    // The link runs both ways: the elevator opens its popup through upgradePanel, and the popup
    // reaches the elevator through this pointer. The restaurant is wired the same way.
    g.elevatorPopup->elevatorController = g.elevator;
    g.restaurantPopup->restaurantController = g.restaurant;
    g.barrier->rating = g.rating;
    g.rating->marketURL = Rating::StoreUrl(config);

    // The adverts and their rewards wire into everything above, so they come last.
    const RewardBuilder::Parts rewards = RewardBuilder::Build(g, config);
    // These three fields are still null while RewardBuilder runs, so it can read the other parts
    // from g but not these.
    g.adService = rewards.adService;
    g.offlinePopup = rewards.offlinePopup;
    g.freeCoin = rewards.freeCoin;
    // The result is a plain set of pointers. The creation batch is a local that stays open until
    // this return, so the wiring above is done before it closes.
    return g;
}

}  // namespace game
