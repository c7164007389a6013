#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/Configuration.h"

namespace game {

// Checks a configuration against everything the game relies on: the rules of its fields
// (Configuration::Validate) and the stations' figures that the number rules compute from them
// (a cook that never finishes, a price series or load that overflows before the highest level).
class ConfigurationCheck {
  public:
    // Every broken rule, one text each starting with the path of the field it concerns: the
    // fields' own first, then the figures. Empty when the configuration is sound.
    static std::vector<std::string> Broken(const Configuration& configuration);

    // The figures alone. Each needs the fields it is made of to be sound, so it is checked only
    // when those are.
    static std::vector<std::string> Figures(const Configuration& configuration);

    // Reads the file and checks it: the result is empty when either step fails, and `error`
    // then holds the reading error or every broken rule, one per line.
    static std::optional<Configuration> Load(const std::string& path, std::string& error);
};

}  // namespace game
