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
#include "game/scene/Sprites.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {

using engine::Vector2;
using engine::ui::TextAlign;

constexpr Vector2 kScreen{layout::kScreenWidth, layout::kScreenHeight};

// The panel body and its rows, from the top: title, the assigned area, the roster, the two hire
// buttons.
constexpr Vector2 kBodySize{660.0f, 1080.0f};
constexpr float kTitleY = -490.0f;
constexpr Vector2 kCloseSize{80.0f, 80.0f};
constexpr float kCloseX = 280.0f;
constexpr float kAssignedHeaderY = -420.0f;
constexpr float kAssignedY = -325.0f;
constexpr Vector2 kAssignedSize{620.0f, 150.0f};
constexpr float kRosterHeaderY = -220.0f;
constexpr float kRosterY = 85.0f;
constexpr Vector2 kRosterSize{620.0f, 570.0f};
constexpr float kHireY = 450.0f;
constexpr float kHireX = 155.0f;
constexpr Vector2 kHireSize{290.0f, 110.0f};
constexpr float kAreaPadding = 10.0f;
constexpr float kEntrySpacing = 10.0f;

// One entry: avatar, the three lines of text, the skill picture, the buttons of its layout.
constexpr Vector2 kEntrySize{600.0f, 130.0f};
constexpr Vector2 kEntryButtonSize{160.0f, 60.0f};
constexpr float kEntryButtonY = 32.0f;
constexpr float kEntryLayoutX = 205.0f;
constexpr float kEntryTextX = -61.0f;
constexpr Vector2 kEntryTextSize{228.0f, 34.0f};
constexpr float kEntrySkillX = 90.0f;
constexpr Vector2 kEntrySkillSize{64.0f, 64.0f};

// The sale panel.
constexpr Vector2 kSellSize{560.0f, 660.0f};
constexpr float kSellTitleY = -280.0f;
constexpr float kSellCloseX = 230.0f;
constexpr Vector2 kSellButtonSize{240.0f, 84.0f};
constexpr float kSellButtonX = 130.0f;
constexpr float kSellButtonY = 230.0f;

engine::Object& EntryButton(engine::Object& parent, std::string_view name, float y, std::string_view sprite,
                            std::string_view label, std::function<void()> onClick) {
    return UiKit::Button(parent, std::string(name), {0.0f, y}, kEntryButtonSize, sprite, label,
                         std::move(onClick), 24.0f)
        .object();
}

// A grade's name, drawn in the grade's colour with an outline of its border colour.
engine::ui::Text& GradeLabel(engine::Object& parent, Vector2 position, Vector2 size, float fontSize,
                             TextAlign align) {
    engine::ui::Text& grade = UiKit::Label(parent, "grade", position, size, "", fontSize, UiKit::kInk, align);
    grade.bold = true;
    grade.object().AddComponent<engine::ui::Outline>();
    return grade;
}

void BuildEntry(engine::Object& entry) {
    entry.transform().size = kEntrySize;
    ManagerItem& item = entry.AddComponent<ManagerItem>();
    UiKit::Image(entry, "card", {}, kEntrySize, sprites::kManagerCard);
    item.avatarImage = &UiKit::Image(entry, "avatar", {-235.0f, 0.0f}, {110.0f, 110.0f}, "");
    item.experienceText = &GradeLabel(entry, {kEntryTextX, -38.0f}, kEntryTextSize, 26.0f, TextAlign::Left);
    item.durationText = &UiKit::Label(entry, "duration", {kEntryTextX, 0.0f}, kEntryTextSize, "", 22.0f,
                                      UiKit::kInk, TextAlign::Left);
    item.effectiveText = &UiKit::Label(entry, "effect", {kEntryTextX, 36.0f}, kEntryTextSize, "", 22.0f,
                                       UiKit::kInk, TextAlign::Left);
    item.skillImage = &UiKit::Image(entry, "skill", {kEntrySkillX, 0.0f}, kEntrySkillSize, "");

    ManagerItem* target = &item;
    const Vector2 layoutSize{kEntryButtonSize.x, kEntrySize.y};
    engine::Object& assigned = UiKit::Node(entry, "assignedLayout", {kEntryLayoutX, 0.0f}, layoutSize);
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

engine::Object& Area(engine::Object& parent, std::string name, float y, Vector2 size) {
    UiKit::Image(parent, name + "Back", {0.0f, y}, size, sprites::kManagerArea);
    return UiKit::Node(parent, std::move(name), {0.0f, y}, size);
}

engine::ui::LayoutGroup& Column(engine::Object& content) {
    auto& column = content.AddComponent<engine::ui::LayoutGroup>();
    column.direction = engine::ui::LayoutGroup::Direction::Down;
    column.padding = kAreaPadding;
    column.spacing = kEntrySpacing;
    return column;
}

SellManagerPopup& BuildSalePanel(engine::Object& holder) {
    engine::Object& sale = UiKit::Node(holder, "sellPanel", {}, kScreen);
    SellManagerPopup& popup = sale.AddComponent<SellManagerPopup>();
    engine::Object& root = UiKit::Node(sale, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kSellSize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, kSellTitleY}, {400.0f, 50.0f}, strings::kSellTitle, 32.0f).bold = true;
    SellManagerPopup* target = &popup;
    UiKit::Button(body, std::string(buttons::kClose), {kSellCloseX, kSellTitleY}, kCloseSize,
                  sprites::kButtonClose, "", [target] { target->Cancel(); });

    popup.avatarImage = &UiKit::Image(body, "avatar", {0.0f, -160.0f}, {130.0f, 130.0f}, "");
    popup.experience = &GradeLabel(body, {0.0f, -70.0f}, {400.0f, 44.0f}, 30.0f, TextAlign::Center);
    popup.skillIamge = &UiKit::Image(body, "skill", {-180.0f, 10.0f}, {72.0f, 72.0f}, "");
    popup.duration = &UiKit::Label(body, "duration", {50.0f, -8.0f}, {340.0f, 34.0f}, "", 24.0f, UiKit::kInk,
                                   TextAlign::Left);
    popup.effective = &UiKit::Label(body, "effect", {50.0f, 28.0f}, {340.0f, 34.0f}, "", 24.0f, UiKit::kInk,
                                    TextAlign::Left);
    UiKit::Label(body, "paid", {-90.0f, 110.0f}, {200.0f, 40.0f}, strings::kSellPaid, 26.0f, UiKit::kInk,
                 TextAlign::Right);
    UiKit::Image(body, "cashIcon", {35.0f, 110.0f}, {36.0f, 36.0f}, sprites::kIconCash);
    popup.price = &UiKit::Label(body, "price", {130.0f, 110.0f}, {150.0f, 40.0f}, "", 28.0f, UiKit::kInk,
                                TextAlign::Left);
    popup.price->bold = true;

    UiKit::Button(
        body, std::string(buttons::kSellHalf), {-kSellButtonX, kSellButtonY}, kSellButtonSize,
        sprites::kButtonGreen, strings::kSellHalf, [target] { target->Sell(false); }, 24.0f);
    engine::Object& full =
        UiKit::Button(
            body, std::string(buttons::kSellFull), {kSellButtonX, kSellButtonY}, kSellButtonSize,
            sprites::kButtonBlue, strings::kSellFull, [target] { target->Sell(true); }, 24.0f)
            .object();
    UiKit::Image(full, "adIcon", {-kSellButtonSize.x / 2.0f + 4.0f, -kSellButtonSize.y / 2.0f + 4.0f},
                 {36.0f, 36.0f}, sprites::kManagerAd);

    root.SetActive(false);
    popup.popup = &root;
    return popup;
}

}  // namespace

ManagerPopup& ManagerPanelBuilder::Build(engine::Object& overlay) {
    engine::Object& holder = UiKit::Node(overlay, "managerPanel", {}, kScreen);
    ManagerPopup& popup = holder.AddComponent<ManagerPopup>();
    ManagerPopup* target = &popup;

    engine::Object& root = UiKit::Node(holder, "popup", {}, kScreen);
    UiKit::Panel(root, "shade", {}, kScreen, "", UiKit::kShade);
    engine::Object& body = UiKit::Panel(root, "body", {}, kBodySize, sprites::kPanel).object();
    UiKit::Label(body, "title", {0.0f, kTitleY}, {400.0f, 56.0f}, strings::kManagerTitle, 34.0f).bold = true;
    UiKit::Button(body, std::string(buttons::kClose), {kCloseX, kTitleY}, kCloseSize, sprites::kButtonClose,
                  "", [target] { target->Close(); });

    const float headerX = -kAssignedSize.x / 2.0f + 150.0f;
    UiKit::Label(body, "assignedHeader", {headerX, kAssignedHeaderY}, {300.0f, 40.0f},
                 strings::kManagerAssignedHeader, 26.0f, UiKit::kInk, TextAlign::Left)
        .bold = true;
    engine::Object& assigned = Area(body, "assignContent", kAssignedY, kAssignedSize);
    Column(assigned);
    popup.assignContent = &assigned;

    UiKit::Label(body, "rosterHeader", {headerX, kRosterHeaderY}, {300.0f, 40.0f},
                 strings::kManagerRosterHeader, 26.0f, UiKit::kInk, TextAlign::Left)
        .bold = true;
    UiKit::Image(body, "rosterBack", {0.0f, kRosterY}, kRosterSize, sprites::kManagerArea);
    engine::Object& viewport = UiKit::Node(body, "roster", {0.0f, kRosterY}, kRosterSize);
    engine::ui::ScrollView& scroll = viewport.AddComponent<engine::ui::ScrollView>();
    engine::Object& roster = UiKit::Node(viewport, "unassignContent", {}, kRosterSize);
    Column(roster);
    scroll.content = &roster;
    popup.unassignContent = &roster;
    popup.rosterScroll = &scroll;

    // The hire button: its picture shows whether the price is affordable.
    engine::ui::Button& hire =
        UiKit::Button(body, std::string(buttons::kHire), {-kHireX, kHireY}, kHireSize, sprites::kButtonGreen,
                      "", [target] { target->HireManager(false); });
    UiKit::Label(hire.object(), "label", {0.0f, -24.0f}, {kHireSize.x, 40.0f}, strings::kManagerHire, 30.0f,
                 UiKit::kWhite)
        .bold = true;
    UiKit::Image(hire.object(), "cashIcon", {-60.0f, 24.0f}, {34.0f, 34.0f}, sprites::kIconCash);
    popup.managerPriceText = &UiKit::Label(hire.object(), "price", {30.0f, 24.0f}, {150.0f, 40.0f}, "", 28.0f,
                                           UiKit::kWhite, TextAlign::Left);
    popup.managerPriceText->bold = true;
    popup.hireManagerButton = &UiKit::PictureOf(hire.object());
    popup.enableSprite = std::string(sprites::kButtonGreen);
    popup.disableSprite = std::string(sprites::kButtonGrey);

    // The special hire: free, for an ad, and never a junior.
    engine::ui::Button& special =
        UiKit::Button(body, std::string(buttons::kHireSpecial), {kHireX, kHireY}, kHireSize,
                      sprites::kButtonBlue, "", [target] { target->HireManager(true); });
    UiKit::Label(special.object(), "label", {0.0f, -24.0f}, {kHireSize.x, 40.0f},
                 strings::kManagerHireSpecial, 30.0f, UiKit::kWhite)
        .bold = true;
    UiKit::Image(special.object(), "adIcon", {-100.0f, 24.0f}, {34.0f, 34.0f}, sprites::kManagerAd);
    UiKit::Label(special.object(), "note", {15.0f, 24.0f}, {200.0f, 36.0f}, strings::kManagerHireSpecialNote,
                 22.0f, UiKit::kWhite);
    popup.hireSpecialButton = &special.object();

    // The hint of the hire step points at the hire button.
    engine::Object& hint = UiKit::Node(body, "tutorial_6", {-kHireX, kHireY - 110.0f}, {300.0f, 110.0f});
    engine::ui::Text& hintLabel = UiKit::Label(hint, "label", {0.0f, -28.0f}, {300.0f, 40.0f},
                                               strings::kManagerHintHire, 24.0f, UiKit::kGold);
    hintLabel.bold = true;
    hintLabel.object().AddComponent<engine::ui::Outline>().effectColor = UiKit::kInk;
    // The arrow art points up: flipped, it points down at the button.
    UiKit::Image(hint, "arrow", {0.0f, 24.0f}, {60.0f, 60.0f}, sprites::kArrowHint)
        .object()
        .transform()
        .localScale = {1.0f, -1.0f};
    hint.SetActive(false);
    popup.tutorial_6 = &hint;

    popup.managerItem = engine::Template("managerItem", BuildEntry);
    popup.sellManager = &BuildSalePanel(holder);

    root.SetActive(false);
    popup.targetPopup = &root;
    return popup;
}

}  // namespace game
