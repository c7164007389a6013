/*
 * Puts together one station's manager slot and hands the parts that change at run time to the
 * ManagerController on the slot's root node. The desk button holds the glow and the empty
 * placeholder, while the seated figure and the skill column hang from the slot itself. The slot
 * starts in its empty state: the placeholder shows, and the glow, the figure and the activate
 * button are switched off until the controller's side turns them on.
 */
#include "game/scene/ManagerSlotBuilder.h"

#include <string>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/managers/ManagerController.h"
#include "game/managers/ManagersConstants.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/ManagerSlotLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

using namespace layout::managerSlot;  // NOLINT: this file builds the slot the header describes

ManagerController& ManagerSlotBuilder::Build(engine::Object& station, engine::Vector2 position,
                                             BoostController& boost, std::function<void()> openPanel) {
    engine::Object& slot = UiKit::Node(station, "managerSlot", position, kSlotSize);
    ManagerController& controller = slot.AddComponent<ManagerController>();
    controller.boostController = &boost;
    // Announces the present cash again without changing it, so that whatever listens to
    // onCashChange runs once more. The lambda captures nothing and looks up the singletons when
    // called; until gm.database is set, the amount comes from the DataManager.
    controller.redrawPrices = [] {
        GameManager& gm = GameManager::Instance();
        const double cash =
            gm.database != nullptr ? gm.database->cash : DataManager::Instance().database.cash;
        gm.onCashChange.Invoke(cash);
    };

    // The desk takes the taps on the whole figure: it opens the station's manager panel.
    engine::Object& desk = UiKit::Button(slot, std::string(buttons::kManager), kDeskPosition, kDeskSize,
                                         sprites::kManagerDesk, "", std::move(openPanel))
                               .object();

    // At 136 by 150 around a desk of 116 by 146, the glow stands out 10 at each side and 2 above
    // and below.
    engine::Object& glow = UiKit::Image(desk, "boostEffect", {}, kGlowSize, sprites::kManagerGlow).object();
    glow.SetActive(false);
    controller.boostEffect = &glow;

    engine::Object& empty = UiKit::Node(desk, "emptyManager", {}, kDeskSize);
    UiKit::Image(empty, "silhouette", kSilhouettePosition, kSilhouetteSize, sprites::kManagerEmpty);
    UiKit::Label(empty, "label", {kEmptyLabelX, kEmptyLabelY}, kEmptyLabelSize, strings::kSlotEmpty,
                 kEmptyLabelFontSize, UiKit::kInk)
        .bold = true;
    controller.emptyManager = &empty;

    // What shows while a manager sits here: the figure at the desk and its skill's picture.
    engine::Object& seated = UiKit::Node(slot, "targetManager", {}, kSlotSize);
    // The figure is no child of the desk, so it repeats kDeskPosition to stand over it.
    engine::Object& figure = UiKit::Node(seated, "figure", kDeskPosition, kFigureSize);
    engine::Skeleton& skeleton = figure.AddComponent<engine::Skeleton>(sprites::kManagerFigure);
    skeleton.SetAnimation(0, managers::kIdleClip, true);
    controller.skeletonGraphic = &skeleton;
    controller.skillSprite = &UiKit::Image(seated, "skillIcon", {kSkillX, kSkillIconY}, kSkillIconSize, "");
    seated.SetActive(false);
    controller.targetManager = &seated;

    // The column is centred on the slot's height, so a y measured in it equals a y measured in the
    // slot. It is separate from targetManager, so hiding the figure leaves the time and the button
    // as they are.
    engine::Object& skill = UiKit::Node(slot, "skill", {kSkillX, 0.0f}, {kActivateSize.x, kSlotSize.y});
    controller.timeText =
        &UiKit::Label(skill, "time", {0.0f, kSkillLowerY}, kActivateSize, "", kTimeFontSize, UiKit::kInk);
    controller.timeText->bold = true;
    ManagerController* target = &controller;
    // The button takes the same position and size as the time text, so the two are meant to show
    // in turn.
    engine::Object& activate = UiKit::Button(
                                   skill, std::string(buttons::kActivate), {0.0f, kSkillLowerY},
                                   kActivateSize, sprites::kButtonGreen, strings::kSlotActivate,
                                   [target] { target->ManagerActivate(); }, kActivateFontSize)
                                   .object();
    activate.SetActive(false);
    controller.activeButton = &activate;
    return controller;
}

}  // namespace game
