#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Enumerations.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class BoostController;

// The rules of the upgrade panels (UpgradePopup): what the rules see of a station, resolving and
// clamping the purchase size, and the text forms of the value rows.
class UpgradePanel {
  public:
    // How a value row writes its number.
    enum class Form {
        Short,      // the short cash form: "1.25K"
        PerSecond,  // the short cash form and a rate unit: "1.25K/s"
        Integer,    // a count: "3"
        Speed,      // a walking or riding speed, in whole units: "253"
    };

    // One value row: the value now and what the purchase adds to it.
    struct Row {
        engine::ui::Text* current = nullptr;
        engine::ui::Text* next = nullptr;
        Form form = Form::Short;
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

    static bool IsMaxLevel(const Station& station);
    // The upgrade discount of the station's active manager skill; none without a boost holder.
    static std::int32_t CostReduction(const BoostController* boost);

    // The step 0 (as many as the cash pays for, possibly none) or the fixed step.
    static std::int32_t ResolveStep(const Station& station, int upgradeStep, double cash);
    // A step kept between the unit step and the maximum level less the unit step.
    static std::int32_t ClampStep(std::int32_t n, Location location);

    // Text of a value and of an increase in the row's form.
    static std::string ValueText(double value, Form form);
    static std::string IncreaseText(double now, double next, Form form);
};

}  // namespace game
