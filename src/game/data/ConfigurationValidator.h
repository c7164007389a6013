#pragma once

#include <string>
#include <vector>

#include "game/data/Configuration.h"
#include "game/data/RuleChecker.h"

namespace game {

// The rules of the tuning's fields that the game relies on: bounds of single fields, the order of
// level lists, one entry per skill, grade and barrier. The stations' figures that the number
// rules compute from them are checked by ConfigurationCheck.
class ConfigurationValidator {
  public:
    // One text per broken rule, in a fixed order, each starting with the path of the field it
    // concerns; empty when the configuration is sound.
    static std::vector<std::string> Validate(const Configuration& configuration);

  private:
    explicit ConfigurationValidator(const Configuration& configuration) : c_(configuration) {}

    void CheckGeneral();
    void CheckBoost();
    void CheckKitchen();
    void CheckElevator();
    void CheckRestaurant();
    // The rules the elevator and the restaurant share, in order; `speed` is the station's base
    // speed, the field `speedField`, and ga, gb its load growth.
    template <typename Station>
    void CheckLoadStation(const Station& s, const std::string& name, float speed, const char* speedField,
                          float ga, float gb);
    void CheckFreeCash();
    void CheckAds();
    void CheckBarriers();
    void CheckSkillRates();
    void CheckExperienceRates();
    void CheckSkillEffective();
    // The figures need the fields they are made of to be sound, so each station's are checked
    // only when those are.

    // A growth percentage whose per-level ratio (factor + ga) / gb, in float, must be above 1
    // (strict) or at least 1.
    void Ratio(float factor, float ga, float gb, bool strict, const std::string& path,
               const std::string& why);
    // The price series' ratio, which must be above 1.
    void PriceRatio(float factor, const std::string& path);
    void Milestones(const std::vector<Configuration::NextBonusLevel>& bonus, const std::string& path);
    // The draw weights of a list must add up to a 32-bit total.
    template <typename Entry>
    void WeightTotal(const std::vector<Entry>& entries, const std::string& path);

    const Configuration& c_;
    RuleChecker check_;
};

}  // namespace game
