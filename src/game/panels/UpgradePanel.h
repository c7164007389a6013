#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/Enumerations.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The design the three upgrade panels share: resolving and clamping the purchase size, the
// milestone bars, the diamond label, the button picture, the value rows, showing, refreshing,
// buying and closing. A panel describes its widgets (`Widgets`) and its station (`Station`);
// only the values it shows differ.
class UpgradePanel {
  public:
    // How a value row writes its number.
    enum class Form {
        Short,      // the short cash form: "1.25K"
        PerSecond,  // the short cash form and a rate unit: "1.25K/s"
        Integer,    // a count: "3"
        Rounded,    // a speed, to a fixed number of decimals: "101.33"
    };

    // One value row: the value now and what the purchase adds to it.
    struct Row {
        engine::ui::Text* current = nullptr;
        engine::ui::Text* next = nullptr;
        Form form = Form::Short;
    };

    // The widgets of one panel, pointing at the panel's own fields.
    struct Widgets {
        engine::Object* popup = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Text* currentLevel = nullptr;
        engine::ui::Text* nextLevel = nullptr;
        engine::ui::Picture* currentLevelFill = nullptr;
        engine::ui::Picture* nextLevelFill = nullptr;
        engine::ui::Text* bonusDiamond = nullptr;
        engine::ui::Text* levelNumber = nullptr;
        engine::ui::Text* upgradePrice = nullptr;
        engine::ui::Picture* upgradeButton = nullptr;
        const std::string* enableSprite = nullptr;
        const std::string* disableSprite = nullptr;
        engine::Object* handle = nullptr;
        const std::vector<engine::Object*>* selection = nullptr;
        std::string_view titlePrefix;
        std::string_view trackPosition;  // analytics: which panel
        std::vector<Row> rows;
    };

    // The station a panel shows, as the rules see it.
    struct Station {
        Location location = Location::Kitchen;
        std::int32_t* level = nullptr;  // the saved level, raised by a purchase
        std::int32_t floor = 0;
        std::int32_t reduce = 0;  // upgrade discount of an active manager skill
        std::vector<double> now;  // the station's values at its level, in row order
        // The station's values at another level, in row order.
        std::function<std::vector<double>(std::int32_t level)> valuesAt;
        // Lets the station take on its raised level.
        std::function<void()> upgrade;
    };

    // A purchase as the upgrade button would make it now.
    struct Purchase {
        std::int32_t levels = 0;
        double price = 0.0;
        std::int32_t diamonds = 0;
    };

    // The widgets every panel has under the same names, with the panel's own title, analytics
    // name and value rows.
    template <class Panel>
    static Widgets WidgetsOf(Panel& panel, std::string_view titlePrefix, std::string_view trackPosition,
                             std::vector<Row> rows) {
        Widgets w;
        w.popup = panel.popup;
        w.title = panel.title;
        w.currentLevel = panel.currentLevel;
        w.nextLevel = panel.nextLevel;
        w.currentLevelFill = panel.currentLevelFill;
        w.nextLevelFill = panel.nextLevelFill;
        w.bonusDiamond = panel.bonusDiamond;
        w.levelNumber = panel.levelNumber;
        w.upgradePrice = panel.upgradePrice;
        w.upgradeButton = panel.upgradeButton;
        w.enableSprite = &panel.enableSprite;
        w.disableSprite = &panel.disableSprite;
        w.handle = panel.handle;
        w.selection = &panel.selection;
        w.titlePrefix = titlePrefix;
        w.trackPosition = trackPosition;
        w.rows = std::move(rows);
        return w;
    }

    static bool IsMaxLevel(const Station& station);

    // The step 0 (as many as the cash pays for, possibly none) or the fixed step.
    static std::int32_t ResolveStep(const Station& station, int upgradeStep, double cash);
    // A step kept between the unit step and the maximum level less the unit step.
    static std::int32_t ClampStep(std::int32_t n, Location location);

    // Fills the panel for the station and shows it; showing a shown panel plays no sound.
    static void Show(const Widgets& widgets, const Station& station, int upgradeStep);
    // Remembers the chosen step and moves the marker onto its button.
    static void SelectStep(const Widgets& widgets, int& upgradeStep, int value);
    // Buys the chosen step when it is allowed and paid for; returns whether it did. The caller
    // redraws the panel.
    static bool Upgrade(const Widgets& widgets, const Station& station, int upgradeStep);
    static void Close(const Widgets& widgets);

    // Text of a value and of an increase in the row's form.
    static std::string ValueText(double value, Form form);
    static std::string IncreaseText(double now, double next, Form form);

  private:
    static double Cash();
    static void Fill(engine::ui::Picture* fill, float amount);
    static void ButtonPicture(const Widgets& widgets, bool available);
};

}  // namespace game
