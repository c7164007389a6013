/*
 * Builds a panel that lists stations, one row each, and lets the ready managers be activated
 * together. Show asks the stations callback for a fresh list, makes a row per station, adds up the
 * kitchens' output and sets the activate button by whether a row can be activated. The row
 * pointers made there are shared state: ActiveAllManager walks them, and ClearRows drops them at
 * the start of Show and in Close. The callbacks are optional, and an unset one leaves its part
 * out.
 */
#include "game/managers/OverviewPopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostsConstants.h"
#include "game/data/ManagerProfile.h"
#include "game/managers/ManagerController.h"
#include "game/managers/OverviewConstants.h"
#include "game/managers/OverviewItem.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/FigureText.h"
#include "game/rules/GameUtilities.h"

namespace game {

void OverviewPopup::Start() {
    overviewItem.clear();
}

void OverviewPopup::ClearRows() {
    for (OverviewItem* row : overviewItem) {
        row->object().SetActive(false);  // its OnDisable destroys it
    }
    // The hidden rows destroy themselves, so their pointers must not stay where ActiveAllManager
    // would follow them.
    overviewItem.clear();
}

void OverviewPopup::Show() {
    ClearRows();
    int count = 0;
    double total = overview::kTotalStart;
    const std::vector<Station> list = stations ? stations() : std::vector<Station>{};
    for (const Station& station : list) {
        // Without a parent or a template no row can be made, so the total keeps its starting value
        // and the button ends up dark.
        if (overviewContent == nullptr || overviewItemPrefab.Empty()) {
            break;
        }
        OverviewItem* row = overviewItemPrefab.Instantiate(*overviewContent).GetComponent<OverviewItem>();
        if (row == nullptr) {
            continue;
        }
        overviewItem.push_back(row);
        // A slot without a manager passes null, which is how the row knows to show the station as
        // unstaffed.
        ManagerProfile* profile =
            station.slot != nullptr && station.slot->hasManager ? station.slot->managerProfile : nullptr;
        row->slot = station.slot;
        row->Initialize(profile, station.location, station.output, station.level);
        row->ShowFloor(station.floor);
        // Asked after the slot and the profile are set, since the answer depends on both.
        if (row->CanActivate()) {
            ++count;
        }
        // The elevator and the restaurant carry what the floors cook, so adding them would count
        // the same food again. Floors making 10 and 20 with an elevator carrying 25 add 30, not
        // 55.
        if (station.location == Location::Kitchen) {
            total += station.output;
        }
    }

    GameUtilities::String::ToText(totalExtractionText, FigureText::Rate(total));
    if (sales) {
        GameUtilities::String::ToText(salesText, FigureText::Rate(sales()));
    }
    // A boost makes the sales larger than the kitchens' output: the caption says by what.
    const std::int32_t boost = salesBoost ? salesBoost() : boosts::kNeutralFactor;
    // A boost of 3, when above the neutral factor, makes the caption end in 3; at or below the
    // neutral factor the plain caption stays.
    GameUtilities::String::ToText(salesCaption, boost > boosts::kNeutralFactor
                                                    ? std::string(strings::kOverviewSales) +
                                                          std::string(strings::kOverviewSalesBoost) +
                                                          std::to_string(boost)
                                                    : std::string(strings::kOverviewSales));
    if (activateButton != nullptr) {
        activateButton->sprite = count > 0 ? enableSprite : disableSprite;
    }
    if (overviewContent != nullptr) {
        if (auto* column = overviewContent->GetComponent<engine::ui::LayoutGroup>()) {
            // The rows are placed before the length is read, so the scroll range fits the new list
            // and not the previous one.
            column->Arrange();
            if (overviewScroll != nullptr) {
                overviewScroll->contentHeight = column->ContentLength();
            }
        }
    }
    if (overviewScroll != nullptr) {
        overviewScroll->ScrollTo(0.0f);
    }
    SoundManager::Instance().Play(sounds::kPanelOpen);
    engine::SetShown(overviewPopup, true);
}

void OverviewPopup::Close() {
    // The rows lie inside the panel and remove themselves when disabled. Each is hidden first,
    // so that a Show before the end of this frame does not lay out rows on their way out.
    ClearRows();
    engine::SetShown(overviewPopup, false);
    Tracking::UI_Interaction(overview::kTrackPanel, overview::kTrackClose);
    if (saveData) {
        saveData();
    }
}

void OverviewPopup::ActiveAllManager() {
    // The button goes dark without a new count, because after this pass no seated manager should
    // still be waiting. A row whose manager is not ready ignores the call.
    if (activateButton != nullptr) {
        activateButton->sprite = disableSprite;
    }
    for (OverviewItem* row : overviewItem) {
        row->ManagerActivate();
    }
    Tracking::UI_Interaction(overview::kTrackPanel, overview::kTrackActivateAll);
}

}  // namespace game
