/*
 * Assembles the shared services and small screens as object trees in code and wires their
 * components together with pointers and callbacks. Each local function creates nodes under the
 * overlay, adds a component, fills in its fields and hands it back; Build gathers the addresses
 * into Parts. Sound has to come before settings, as the two refer to each other. The callbacks and
 * fields hold raw pointers, so the components must stay alive and in place for as long as the
 * buttons that use them.
 */
#include "game/scene/PresentationBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/chain/GameManager.h"
#include "game/presentation/CoinItem.h"
#include "game/presentation/CoinItemPool.h"
#include "game/presentation/JumpCash.h"
#include "game/presentation/Notification.h"
#include "game/presentation/ObjectPool.h"
#include "game/presentation/PresentationConstants.h"
#include "game/presentation/Rating.h"
#include "game/presentation/SettingPopup.h"
#include "game/presentation/ShowAnimation.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/PresentationLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;

using namespace layout::presentation;  // NOLINT: this file builds what the header describes

constexpr Vector2 kFullScreen{layout::kScreenWidth, layout::kScreenHeight};

// A hidden panel over a shade that keeps taps from the game below: returns the panel's body.
Object& ShadedPanel(Object& root, Vector2 bodySize) {
    // Shade and body are siblings under root, so switching root off hides both. Root is still
    // active on return: the caller deactivates it once the content is in.
    UiKit::Panel(root, "shade", {}, kFullScreen, "", UiKit::kShade);
    return UiKit::Panel(root, "body", {}, bodySize, sprites::kPanelWide).object();
}

// The component sits on a root that is left active, while the confirmation box and the toast are
// separate children that start hidden. Either can therefore be shown without the other.
Notification& BuildNotification(Object& overlay) {
    Object& root = UiKit::Node(overlay, "notification", {}, kFullScreen);
    Notification& n = root.AddComponent<Notification>();

    Object& box = UiKit::Node(root, "confirmPopup", {}, kFullScreen);
    Object& body = ShadedPanel(box, kConfirmBodySize);
    UiKit::Label(body, "title", kConfirmTitle.position, kConfirmTitle.size, strings::kNoticeTitle,
                 kConfirmTitle.fontSize)
        .bold = true;
    n.confirm = &UiKit::Label(body, "question", kConfirmQuestion.position, kConfirmQuestion.size, "",
                              kConfirmQuestion.fontSize);
    // The button callbacks copy this pointer. Capturing n by value would copy the component, and
    // the buttons would then act on the copy.
    Notification* notice = &n;
    // The pair is centred on the body: at x = -135 and 135 with a width of 220, the buttons span
    // -245 to -25 and 25 to 245. That leaves a gap of 50 and stays inside the body's half width of
    // 300.
    UiKit::Button(
        body, std::string(buttons::kYes), {-kPairButtonX, kConfirmButtonY}, kPairButtonSize,
        sprites::kButtonGreen, strings::kNoticeYes, [notice] { notice->Apply(); }, kPairButtonFontSize);
    UiKit::Button(
        body, std::string(buttons::kNo), {kPairButtonX, kConfirmButtonY}, kPairButtonSize,
        sprites::kButtonGrey, strings::kNoticeNo, [notice] { notice->Cancel(); }, kPairButtonFontSize);
    box.SetActive(false);
    n.confirmPopup = &box;

    // The toast lies low on the screen and takes no taps; it hides itself when its clip ends.
    engine::ui::Picture& toast =
        UiKit::Image(root, "warningPopup", kToast.position, kToast.size, sprites::kToast, kToastColor);
    // The text is a child of the toast, so it appears and disappears with it.
    n.warning = &UiKit::Label(toast.object(), "text", kToastText.position, kToastText.size, "",
                              kToastText.fontSize, UiKit::kWhite);
    auto& clip = toast.object().AddComponent<engine::Animation>(presentation::kToastClip,
                                                                presentation::kToastClipLength);
    auto& show = toast.object().AddComponent<ShowAnimation>();
    show.animation = &clip;
    show.hideWhenDone = true;
    // Hidden only after the clip and its player are attached, so the toast is complete before its
    // first showing.
    toast.object().SetActive(false);
    n.warningPopup = &toast.object();
    return n;
}

// Music and effects get separate players on separate child nodes, so a looping track and a short
// effect do not compete for one clip.
SoundManager& BuildSound(Object& overlay) {
    Object& root = UiKit::Node(overlay, "SoundManager");
    SoundManager& s = root.AddComponent<SoundManager>();
    engine::AudioPlayer& music = UiKit::Node(root, "music").AddComponent<engine::AudioPlayer>();
    music.clip = std::string(sounds::kMusic);
    music.loop = true;
    // Clip and loop are set before this call because playback starts here, while the scene is
    // still being built.
    music.Play();
    s.musicSource = &music;
    s.soundSource = &UiKit::Node(root, "effects").AddComponent<engine::AudioPlayer>();
    for (std::string_view name :
         {sounds::kClick, sounds::kPanelOpen, sounds::kUpgrade, sounds::kHire, sounds::kSkill, sounds::kCoin,
          sounds::kCoinShower, sounds::kNotice, sounds::kWarning, sounds::kUnlock, sounds::kMusic}) {
        // The name is compared by content. Just the coin sound takes its own volume; the other
        // names in the list, the music included, take the effect volume.
        const float volume = name == sounds::kCoin ? presentation::kCoinVolume : presentation::kEffectVolume;
        s.soundtrack.push_back({volume, std::string(name)});
    }
    return s;
}

// One switch row of the settings panel: icon, label with its outline, switch button.
void SwitchRow(Object& body, float y, std::string_view name, std::string_view buttonName,
               engine::ui::Picture*& icon, engine::ui::Text*& label, engine::ui::Picture*& button,
               std::function<void()> onClick) {
    // The icon, label and button parameters are references to pointers, so the assignments below
    // write straight into the caller's variables. Sprites and text start empty here.
    Object& row = UiKit::Node(body, std::string(name), {0.0f, y}, kSwitchRowSize);
    icon = &UiKit::Image(row, "icon", kSwitchIcon.position, kSwitchIcon.size, "");
    // A white word in an outline of the state's colour: green while on, red while off.
    label = &UiKit::Label(row, "label", kSwitchLabel.position, kSwitchLabel.size, "", kSwitchLabel.fontSize,
                          UiKit::kWhite, engine::ui::TextAlign::Left);
    label->bold = true;
    // What is kept is the button's picture rather than the button, since the picture carries the
    // on or off sprite.
    button = &UiKit::PictureOf(UiKit::Button(row, std::string(buttonName), kSwitchButton.position,
                                             kSwitchButton.size, "", "", std::move(onClick))
                                   .object());
}

// The component lives on the root and the visible part is the child panel, which p.popup points
// to. The gear goes into the HUD instead, so it stays reachable while the panel is hidden.
SettingPopup& BuildSettings(Object& hud, Object& overlay, SoundManager& sound) {
    Object& root = UiKit::Node(overlay, "settingPopup", {}, kFullScreen);
    SettingPopup& p = root.AddComponent<SettingPopup>();
    // The component holds the art and colours of both states, since the rows themselves are built
    // without them.
    p.musicEnableSprite = std::string(sprites::kIconMusicOn);
    p.musicDisableSprite = std::string(sprites::kIconMusicOff);
    p.soundEnableSprite = std::string(sprites::kIconSoundOn);
    p.soundDisableSprite = std::string(sprites::kIconSoundOff);
    p.buttonEnableSprite = std::string(sprites::kSwitchOn);
    p.buttonDisableSprite = std::string(sprites::kSwitchOff);
    p.enableOutlineColor = kOutlineOn;
    p.disableOutlinecolor = kOutlineOff;

    Object& panel = UiKit::Node(root, "panel", {}, kFullScreen);
    Object& body = ShadedPanel(panel, kSettingsBodySize);
    UiKit::Label(body, "title", kSettingsTitle.position, kSettingsTitle.size, strings::kSettingsTitle,
                 kSettingsTitle.fontSize)
        .bold = true;
    SettingPopup* settings = &p;
    SoundManager* manager = &sound;
    UiKit::Button(body, std::string(buttons::kClose), kSettingsClose.position, kSettingsClose.size,
                  sprites::kButtonClose, "", [settings] { settings->Show(false); });
    // Row centres are 115 apart and rows are 100 high, which leaves 15 between them. The last row,
    // centred at 260, ends at 310, just above the log-out button, whose top edge is at 350 - 32 =
    // 318.
    SwitchRow(body, kMusicRowY, "music", buttons::kMusic, p.musicIconImage, p.musicStatusLabel,
              p.musicButtonImage, [manager] { manager->MusicChange(); });
    SwitchRow(body, kSoundRowY, "sound", buttons::kSound, p.soundIconImage, p.soundStatusLabel,
              p.soundButtonImage, [manager] { manager->SoundChange(); });
    // The rows of how the game shows itself keep one icon in both states.
    engine::ui::Picture* icon = nullptr;
    SwitchRow(body, kNotationRowY, "notation", buttons::kNotation, icon, p.notationStatusLabel,
              p.notationButtonImage, [settings] { settings->NotationChange(); });
    // This has to run before the next SwitchRow call, which points the shared icon variable at the
    // new row's picture.
    icon->sprite = std::string(sprites::kIconNumbers);
    SwitchRow(body, kConfirmRowY, "confirmDiamonds", buttons::kConfirmDiamonds, icon, p.confirmStatusLabel,
              p.confirmButtonImage, [settings] { settings->ConfirmDiamondsChange(); });
    icon->sprite = std::string(sprites::kIconConfirm);
    SwitchRow(body, kMotionRowY, "reducedMotion", buttons::kReducedMotion, icon, p.motionStatusLabel,
              p.motionButtonImage, [settings] { settings->ReducedMotionChange(); });
    icon->sprite = std::string(sprites::kIconMotion);
    p.logOutButton =
        &UiKit::Button(body, std::string(buttons::kLogOut), kSettingsLogOut.position, kSettingsLogOut.size,
                       sprites::kButtonBlue, strings::kSettingsLogOut, [settings] { settings->LogOut(); })
             .object();
    p.loggedOutLabel = &UiKit::Label(body, "loggedOut", kSettingsLoggedOut.position, kSettingsLoggedOut.size,
                                     strings::kSettingsLoggedOut, kSettingsLoggedOut.fontSize)
                            .object();
    // The button and the line share the same centre, so they would overlap if both were active.
    // Both start hidden.
    p.logOutButton->SetActive(false);
    p.loggedOutLabel->SetActive(false);
    // The manager is looked up when the callback runs, not now, so building the panel does not
    // touch it.
    p.redrawNumbers = [] { GameManager::Instance().RedrawNumbers(); };
    panel.SetActive(false);
    p.popup = &panel;

    // The gear at the right end of the top bar.
    UiKit::Button(hud, std::string(buttons::kSettings), kSettingsButton.position, kSettingsButton.size,
                  sprites::kIconSettings, "", [settings] { settings->Show(true); });
    // Closes the loop: the music and sound rows call the manager, and the manager now gets the
    // panel, which did not exist when BuildSound ran.
    sound.setting = &p;
    return p;
}

// Here the component sits on the very object that is hidden, so r.popup points to the component's
// own object, unlike in the settings panel.
Rating& BuildRating(Object& overlay) {
    Object& panel = UiKit::Node(overlay, "rating", {}, kFullScreen);
    Rating& r = panel.AddComponent<Rating>();
    Object& body = ShadedPanel(panel, kRatingBodySize);
    UiKit::Label(body, "title", kRatingTitle.position, kRatingTitle.size, strings::kRateTitle,
                 kRatingTitle.fontSize)
        .bold = true;
    UiKit::Image(body, "stars", kRatingStars.position, kRatingStars.size, sprites::kRateStars);
    UiKit::Label(body, "message", kRatingMessage.position, kRatingMessage.size, strings::kRateMessage,
                 kRatingMessage.fontSize);
    Rating* rating = &r;
    engine::ui::Button& rate = UiKit::Button(
        body, "rate", {-kPairButtonX, kRatingButtonY}, kPairButtonSize, sprites::kButtonGreen,
        strings::kRateYes, [rating] { rating->Rate(); }, kPairButtonFontSize);
    r.rateButton = &UiKit::PictureOf(rate.object());
    // Depends on the button's caption being a child named "label"; a change of that name in the
    // kit has to be repeated here.
    r.rateLabel = rate.object().Find("label")->GetComponent<engine::ui::Text>();
    r.enableSprite = std::string(sprites::kButtonGreen);
    r.disableSprite = std::string(sprites::kButtonGrey);
    UiKit::Button(
        body, std::string(buttons::kClose), {kPairButtonX, kRatingButtonY}, kPairButtonSize,
        sprites::kButtonGrey, strings::kRateLater, [rating] { rating->Close(); }, kPairButtonFontSize);
    panel.SetActive(false);  // until the barrier offers it
    r.popup = &panel;
    return r;
}

CoinItemPool& BuildCoins(Object& overlay) {
    // The coins fly in their own full-screen layer from the middle of the screen.
    Object& layer = UiKit::Node(overlay, "coins", {}, kFullScreen);
    // The pool has a node of its own beside the layer; coinParent tells it where the coins belong.
    CoinItemPool& pool = UiKit::Node(overlay, "coinShower").AddComponent<CoinItemPool>();
    pool.itemCount = presentation::kCoinCount;
    pool.randomRadius = presentation::kCoinRadius;
    pool.spawnDeltaTime = presentation::kCoinInterval;
    pool.coinParent = &layer;
    pool.credit = [](double cash) { GameManager::Instance().SetCash(cash); };
    // The template receives a recipe for dressing an object, not a finished coin. The lambda
    // captures nothing, so it does not depend on this function's locals.
    pool.coinPrefab = engine::Template("coin", [](Object& coin) {
        coin.transform().size = kCoinSize;
        coin.AddComponent<engine::ui::Picture>(sprites::kCoin, kCoinSize);
        CoinItem& item = coin.AddComponent<CoinItem>();
        item.movementSpeed = presentation::kCoinSpeed;
        // The coin carries its own callback to the same SetCash call as the pool, so it needs no
        // pointer back to the pool.
        item.credit = [](double cash) { GameManager::Instance().SetCash(cash); };
    });
    return pool;
}

engine::Template JumpCashTemplate() {
    return engine::Template("jumpCash", [](Object& pop) {
        pop.transform().size = kJumpCashSize;
        engine::ui::Text& text = pop.AddComponent<engine::ui::Text>();
        text.fontSize = kJumpCashFontSize;
        text.color = UiKit::kGold;
        text.bold = true;
        pop.AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
        auto& jump = pop.AddComponent<JumpCash>();
        // The text and the clip are taken from the object being dressed, so each floating amount
        // drives its own parts and not those of another.
        jump.cashText = &text;
        jump.anim = &pop.AddComponent<engine::Animation>(presentation::kJumpCashClip,
                                                         presentation::kJumpCashClipLength);
    });
}

}  // namespace

// Besides filling Parts, the calls fix the order in which nodes are added to the overlay, from the
// object pool first to the notification last. The HUD is passed on just to the settings, for the
// gear.
PresentationBuilder::Parts PresentationBuilder::Build(engine::Object& hud, engine::Object& overlay) {
    Parts parts;
    parts.objectPool = &UiKit::Node(overlay, "ObjectPool", {}, kFullScreen).AddComponent<ObjectPool>();
    parts.soundManager = &BuildSound(overlay);
    parts.coinPool = &BuildCoins(overlay);
    // Dereferences the sound manager, so BuildSound must already have filled that pointer, which
    // is null by default.
    parts.settingPopup = &BuildSettings(hud, overlay, *parts.soundManager);
    parts.rating = &BuildRating(overlay);
    parts.notification = &BuildNotification(overlay);
    parts.jumpCash = JumpCashTemplate();
    return parts;
}

}  // namespace game
