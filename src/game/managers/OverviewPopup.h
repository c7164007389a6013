#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "game/data/Enumerations.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ManagerController;
class OverviewItem;

// The overview of every station of the played restaurant: one row per station with its level,
// output and manager, the total output of the kitchen floors, and a button that activates every
// manager who is ready.
class OverviewPopup : public engine::Singleton<OverviewPopup> {
  public:
    // What a row shows of one station.
    struct Station {
        ManagerController* slot = nullptr;
        Location location = Location::Kitchen;
        double output = 0.0;  // kitchen: total extraction; elevator and restaurant: transportation
        std::int32_t level = 0;
        std::int32_t floor = -1;  // a kitchen's index among the floors; -1 for the others
    };
    // The stations in row order: the elevator, the restaurant, then the kitchen floors from the
    // first. The scene sets it to read the running chain; Show takes the list anew each time.
    std::function<std::vector<Station>()> stations;
    // Asks the shell to save; the scene sets it.
    std::function<void()> saveData;
    // What the restaurant sells per second now, the top bar's figure, and the income boost in
    // it; the scene sets them.
    std::function<double()> sales;
    std::function<std::int32_t()> salesBoost;

    std::vector<OverviewItem*> overviewItem;
    std::string enableSprite;
    std::string disableSprite;
    engine::ui::Picture* activateButton = nullptr;
    engine::ui::Text* totalExtractionText = nullptr;
    // Beside the kitchens' total, what the restaurant sells: the two figures differ whenever
    // the elevator or the waiters cannot carry all the kitchens cook.
    engine::ui::Text* salesText = nullptr;
    engine::ui::Text* salesCaption = nullptr;  // names the boost in the sales when one runs
    engine::Object* overviewContent = nullptr;
    engine::ui::ScrollView* overviewScroll = nullptr;  // the viewport onto overviewContent
    engine::Object* overviewPopup = nullptr;
    engine::Template overviewItemPrefab;

    void Start() override;

    void Show();
    void Close();
    void ActiveAllManager();

  private:
    // Rows made by an earlier Show that was not closed: removed, so a row is never shown twice.
    void ClearRows();
};

}  // namespace game
