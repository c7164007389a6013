/*
 * Builds the manager window and the sale window that goes with it, and wires their buttons to the
 * components that run them. The main window shows an assigned area above or beside a scrolling
 * roster, two hire buttons and a tutorial hint; its entries come from a template built by
 * BuildEntry. Texts and pictures that depend on a manager are made empty, and the components
 * receive pointers to them. Both windows follow one scheme: the component sits on an outer object
 * that stays active, while the inner root with the visible parts starts switched off.
 */
#include "game/scene/ManagerPanelBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/panels/ManagerItem.h"
#include "game/panels/ManagerPopup.h"
#include "game/panels/SellManagerPopup.h"
#include "game/presentation/Strings.h"
#include "game/scene/ButtonNames.h"
#include "game/scene/GameLayout.h"
#include "game/scene/ManagerPanelLayout.h"
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Vector2;
using engine::ui::TextAlign;

using namespace layout::managerPanel;  // NOLINT: this file builds the panel the header describes

// Both windows and their shades take the full size of the screen, so the shade covers the scene
// around the panel.
constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// Makes one button of an entry, centred in its layout, and returns the button's object. The
// callback is taken by value and moved on, so the button can keep it after this call.
engine::Object& EntryButton(engine::Object& parent, std::string_view name, float y, std::string_view sprite,
                            std::string_view label, std::function<void()> onClick) {
    return UiKit::Button(parent, std::string(name), {0.0f, y}, kEntryButtonSize, sprite, label,
                         std::move(onClick), kEntryButtonFontSize)
        .object();
}

// A grade's name, drawn in the grade's colour with an outline of its border colour.
engine::ui::Text& GradeLabel(engine::Object& parent, Vector2 position, Vector2 size, float fontSize,
                             TextAlign align) {
    // The ink colour is a starting value and the outline is added without a colour; both are left
    // for the owner of the label to set once the grade is known.
    engine::ui::Text& grade = UiKit::Label(parent, "grade", position, size, "", fontSize, UiKit::kInk, align);
    grade.bold = true;
    grade.object().AddComponent<engine::ui::Outline>();
    return grade;
}

// Fills an object that already exists, as the template needs, and gets no manager to show. It
// therefore sets up the frame of an entry and leaves the contents to ManagerItem, through the
// pointers stored here.
void BuildEntry(engine::Object& entry) {
    entry.transform().size = kEntrySize;
    ManagerItem& item = entry.AddComponent<ManagerItem>();
    UiKit::Image(entry, "card", {}, kEntrySize, sprites::kManagerCard);
    item.avatarImage = &UiKit::Image(entry, "avatar", kEntryAvatar.position, kEntryAvatar.size, "");
    item.experienceText =
        &GradeLabel(entry, {kEntryTextX, kEntryGradeY}, kEntryTextSize, kEntryGradeFontSize, TextAlign::Left);
    item.durationText = &UiKit::Label(entry, "duration", {kEntryTextX, kEntryDurationY}, kEntryTextSize, "",
                                      kEntryLineFontSize, UiKit::kInk, TextAlign::Left);
    item.effectiveText = &UiKit::Label(entry, "effect", {kEntryTextX, kEntryEffectY}, kEntryTextSize, "",
                                       kEntryLineFontSize, UiKit::kInk, TextAlign::Left);
    item.skillImage = &UiKit::Image(entry, "skill", {kEntrySkillX, 0.0f}, kEntrySkillSize, "");

    // The callbacks copy this pointer, so the buttons of an entry act on that entry's own
    // ManagerItem. They rely on the item living as long as its buttons, which holds as both belong
    // to the same entry.
    ManagerItem* target = &item;
    const Vector2 layoutSize{kEntryButtonSize.x, kEntrySize.y};
    // This layout and the roster layout below have the same place and size, so their buttons would
    // overlap if both were shown. ManagerItem gets a pointer to either one and can switch between
    // them.
    engine::Object& assigned = UiKit::Node(entry, "assignedLayout", {kEntryLayoutX, 0.0f}, layoutSize);
    // The two buttons mirror each other about the middle of the entry, at -kEntryButtonY and
    // kEntryButtonY.
    EntryButton(assigned, buttons::kUnassign, -kEntryButtonY, sprites::kButtonBlue, strings::kManagerUnassign,
                [target] { target->Unassign(); });
    EntryButton(assigned, buttons::kActivate, kEntryButtonY, sprites::kButtonGreen, strings::kManagerActivate,
                [target] { target->Activate(); });
    item.assignedLayout = &assigned;

    // Selling is offered on the roster only: a seated manager must be removed first.
    engine::Object& roster = UiKit::Node(entry, "unassignLayout", {kEntryLayoutX, 0.0f}, layoutSize);
    EntryButton(roster, buttons::kAssign, -kEntryButtonY, sprites::kButtonGreen, strings::kManagerAssign,
                [target] { target->Assign(); });
    EntryButton(roster, buttons::kSell, kEntryButtonY, sprites::kButtonBlue, strings::kManagerSell,
                [target] { target->Sell(); });
    item.unassignLayout = &roster;
}

// The background and the returned node are siblings of equal size. As the background is not a
// child of the node, a column put on the node arranges the entries without counting the picture as
// one of them. The name is used for the background first, since it is moved into the node
// afterwards.
engine::Object& Area(engine::Object& parent, std::string name, float y, Vector2 size) {
    UiKit::Image(parent, name + "Back", {0.0f, y}, size, sprites::kManagerArea);
    return UiKit::Node(parent, std::move(name), {0.0f, y}, size);
}

// Shared by the assigned area and the roster, so entries have the same padding and spacing in both
// lists.
engine::ui::LayoutGroup& Column(engine::Object& content) {
    auto& column = content.AddComponent<engine::ui::LayoutGroup>();
    column.direction = engine::ui::LayoutGroup::Direction::Down;
    column.padding = kAreaPadding;
    column.spacing = kEntrySpacing;
    return column;
}

// Builds the sale window under the given holder and returns its component, already wired. The
// manager's pictures, texts and price are created blank, because the window is built once and then
// filled for whichever manager is offered.
SellManagerPopup& BuildSalePanel(engine::Object& holder) {
    engine::Object& sale = UiKit::Node(holder, "sellPanel", {}, kScreen);
    SellManagerPopup& popup = sale.AddComponent<SellManagerPopup>();
    engine::Object& root = UiKit::Node(sale, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kSellSize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, kSellTitleY}, kSellTitleSize, strings::kSellTitle, kSellTitleFontSize)
        .bold = true;
    SellManagerPopup* target = &popup;
    // Closing the window goes through Cancel, a separate path from the two Sell calls below.
    UiKit::Button(body, std::string(buttons::kClose), {kSellCloseX, kSellTitleY}, kCloseSize,
                  sprites::kButtonClose, "", [target] { target->Cancel(); });

    popup.avatarImage = &UiKit::Image(body, "avatar", kSellAvatar.position, kSellAvatar.size, "");
    popup.experience =
        &GradeLabel(body, kSellGrade.position, kSellGrade.size, kSellGrade.fontSize, TextAlign::Center);
    popup.skillIamge = &UiKit::Image(body, "skill", kSellSkill.position, kSellSkill.size, "");
    popup.duration = &UiKit::Label(body, "duration", kSellDuration.position, kSellDuration.size, "",
                                   kSellDuration.fontSize, UiKit::kInk, TextAlign::Left);
    popup.effective = &UiKit::Label(body, "effect", kSellEffect.position, kSellEffect.size, "",
                                    kSellEffect.fontSize, UiKit::kInk, TextAlign::Left);
    UiKit::Label(body, "paid", kSellPaid.position, kSellPaid.size, strings::kSellPaid, kSellPaid.fontSize,
                 UiKit::kInk, TextAlign::Right);
    UiKit::Image(body, "cashIcon", kSellCashIcon.position, kSellCashIcon.size, sprites::kIconCash);
    popup.price = &UiKit::Label(body, "price", kSellPrice.position, kSellPrice.size, "", kSellPrice.fontSize,
                                UiKit::kInk, TextAlign::Left);
    popup.price->bold = true;

    // The flag passed to Sell tells the two offers apart: false for the half price here, true for
    // the full price below, which is the button that carries the ad icon.
    engine::Object& half =
        UiKit::Button(
            body, std::string(buttons::kSellHalf), {-kSellButtonX, kSellButtonY}, kSellButtonSize,
            sprites::kButtonGreen, strings::kSellHalf, [target] { target->Sell(false); }, kSellButtonFontSize)
            .object();
    // UiKit::Button hands back the button, not its text, so the text is found by the child name
    // "label". A change of that name in UiKit has to be made here too.
    popup.halfLabel = half.Find("label")->GetComponent<engine::ui::Text>();
    engine::Object& full =
        UiKit::Button(
            body, std::string(buttons::kSellFull), {kSellButtonX, kSellButtonY}, kSellButtonSize,
            sprites::kButtonBlue, strings::kSellFull, [target] { target->Sell(true); }, kSellButtonFontSize)
            .object();
    popup.fullLabel = full.Find("label")->GetComponent<engine::ui::Text>();
    // Puts the icon's centre the same inset from the left and top edges of the button. For
    // instance, a button of 200 by 80 with an inset of 10 would give {-90, -30}, as y grows
    // downwards.
    UiKit::Image(full, "adIcon",
                 {-kSellButtonSize.x / 2.0f + kSellAdIconInset, -kSellButtonSize.y / 2.0f + kSellAdIconInset},
                 kSellAdIconSize, sprites::kManagerAd);

    // Switches off the inner root, not the object that carries SellManagerPopup, so the component
    // stays on an active object and can show the window through the popup pointer.
    root.SetActive(false);
    popup.popup = &root;
    return popup;
}

}  // namespace

// Creates the window under the overlay and returns its component. The parts are made from the
// frame inwards, their pointers are stored in ManagerPopup as they appear, and the root is hidden
// at the end.
ManagerPopup& ManagerPanelBuilder::Build(engine::Object& overlay) {
    engine::Object& holder = UiKit::Node(overlay, "managerPanel", {}, kScreen);
    ManagerPopup& popup = holder.AddComponent<ManagerPopup>();
    ManagerPopup* target = &popup;

    engine::Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kBodySize, sprites::kPanel).object();
    // The elevator's title is just the initial text; the pointer is kept so that the popup can
    // change it.
    popup.titleText = &UiKit::Label(body, "title", {0.0f, kTitleY}, kTitleSize,
                                    strings::kManagerTitleElevator, kTitleFontSize);
    popup.titleText->bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {kCloseX, kTitleY}, kCloseSize, sprites::kButtonClose,
                  "", [target] { target->Close(); });

    // Counted from the left edge of the assigned area. Both headers use this x, so they line up
    // even if the roster has another width.
    const float headerX = -kAssignedSize.x / 2.0f + kHeaderInset;
    UiKit::Label(body, "assignedHeader", {headerX, kAssignedHeaderY}, kHeaderSize,
                 strings::kManagerAssignedHeader, kHeaderFontSize, UiKit::kInk, TextAlign::Left)
        .bold = true;
    // The assigned entries get a plain area with no scroll view, so they have to fit within
    // kAssignedSize.
    engine::Object& assigned = Area(body, "assignContent", kAssignedY, kAssignedSize);
    Column(assigned);
    popup.assignContent = &assigned;

    UiKit::Label(body, "rosterHeader", {headerX, kRosterHeaderY}, kHeaderSize, strings::kManagerRosterHeader,
                 kHeaderFontSize, UiKit::kInk, TextAlign::Left)
        .bold = true;
    UiKit::Image(body, "rosterBack", {0.0f, kRosterY}, kRosterSize, sprites::kManagerArea);
    // The viewport keeps its place over the background while the content node inside it scrolls.
    // The column goes on the content, so the entries move together with it.
    engine::Object& viewport = UiKit::Node(body, "roster", {0.0f, kRosterY}, kRosterSize);
    engine::ui::ScrollView& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    engine::Object& roster = UiKit::Node(viewport, "unassignContent", {}, kRosterSize);
    Column(roster);
    scroll.content = &roster;
    // Entries belong in the content node, not in the viewport, or they would escape both the
    // column and the scrolling. The scroll view is handed over separately.
    popup.unassignContent = &roster;
    popup.rosterScroll = &scroll;

    // The hire button: its picture shows whether the price is affordable.
    engine::ui::Button& hire =
        UiKit::Button(body, std::string(buttons::kHire), {-kHireX, kHireY}, kHireSize, sprites::kButtonGreen,
                      "", [target] { target->HireManager(false); });
    // The button is made with an empty label and gets its own caption, as it must share its face
    // with the cash icon and the price.
    UiKit::Rimmed(UiKit::Label(hire.object(), "label", {0.0f, kHireCaptionY},
                               {kHireSize.x, kHireCaptionHeight}, strings::kManagerHire, kHireCaptionFontSize,
                               UiKit::kWhite))
        .bold = true;
    UiKit::Image(hire.object(), "cashIcon", kHireCashIcon.position, kHireCashIcon.size, sprites::kIconCash);
    popup.managerPriceText =
        &UiKit::Rimmed(UiKit::Label(hire.object(), "price", kHirePrice.position, kHirePrice.size, "",
                                    kHirePrice.fontSize, UiKit::kWhite, TextAlign::Left));
    popup.managerPriceText->bold = true;
    // The popup shows whether the price can be paid by swapping this picture between the two
    // sprites below. The enabled one is the sprite the button is built with, so the two must be
    // kept the same.
    popup.hireManagerButton = &UiKit::PictureOf(hire.object());
    popup.enableSprite = std::string(sprites::kButtonGreen);
    popup.disableSprite = std::string(sprites::kButtonGrey);

    // The special hire: free, for an ad, and never a junior.
    engine::ui::Button& special =
        UiKit::Button(body, std::string(buttons::kHireSpecial), {kHireX, kHireY}, kHireSize,
                      sprites::kButtonBlue, "", [target] { target->HireManager(true); });
    UiKit::Rimmed(UiKit::Label(special.object(), "label", {0.0f, kHireCaptionY},
                               {kHireSize.x, kHireCaptionHeight}, strings::kManagerHireSpecial,
                               kHireCaptionFontSize, UiKit::kWhite))
        .bold = true;
    UiKit::Image(special.object(), "adIcon", kSpecialAdIcon.position, kSpecialAdIcon.size,
                 sprites::kManagerAd);
    UiKit::Rimmed(UiKit::Label(special.object(), "note", kSpecialNote.position, kSpecialNote.size,
                               strings::kManagerHireSpecialNote, kSpecialNote.fontSize, UiKit::kWhite));
    // Here the popup gets the whole button object, not its picture: this hire has no price and so
    // no pair of sprites to swap.
    popup.hireSpecialButton = &special.object();

    // The hint of the hire step points at the hire button.
    engine::Object& hint = UiKit::Node(body, "tutorial_6", {-kHireX, kHireY - kHireHintRise}, kHireHintSize);
    engine::ui::Text& hintLabel =
        UiKit::Label(hint, "label", kHireHintText.position, kHireHintText.size, strings::kManagerHintHire,
                     kHireHintText.fontSize, UiKit::kInk);
    hintLabel.bold = true;
    // Dark letters in a cream rim, as every tutorial hint: gold letters fade into the cream panel.
    hintLabel.object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kCream;
    // The arrow art points up: flipped, it points down at the button.
    engine::Object& arrow =
        UiKit::Image(hint, "arrow", kHireHintArrow.position, kHireHintArrow.size, sprites::kArrowHint)
            .object();
    arrow.transform().localScale = {1.0f, -1.0f};
    // The hint starts hidden. The popup gets the hint object along with its text and arrow, so it
    // can show the whole and still reach the parts.
    hint.SetActive(false);
    popup.tutorial_6 = &hint;
    popup.tutorial_6Text = &hintLabel;
    popup.tutorial_6Arrow = &arrow;

    // The template receives the function itself, not a finished entry, so a change in BuildEntry
    // reaches the entries made from it.
    popup.managerItem = engine::Template("managerItem", BuildEntry);
    // The sale window hangs under the holder, beside the root and not inside it, so switching the
    // manager window's root on or off does not switch the sale window with it.
    popup.sellManager = &BuildSalePanel(holder);

    // Hidden once its contents are complete. The holder with ManagerPopup stays active, and
    // targetPopup is what it switches to show the window.
    root.SetActive(false);
    popup.targetPopup = &root;
    return popup;
}

}  // namespace game
