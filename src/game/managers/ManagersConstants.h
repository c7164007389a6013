#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/Enumerations.h"

// Fixed numbers and names of the manager slots.
namespace game::managers {

// The manager figure's art is drawn as the Master; the three lower grades are skins of it.
inline constexpr std::string_view kSkinJunior = "junior";
inline constexpr std::string_view kSkinSenior = "senior";
inline constexpr std::string_view kSkinExpert = "expert";
inline constexpr std::string_view kDefaultSkin = "";  // the figure's own look: the Master
constexpr std::string_view SkinOf(Experience experience) {
    switch (experience) {
        case Experience::Junior:
            return kSkinJunior;
        case Experience::Senior:
            return kSkinSenior;
        case Experience::Expert:
            return kSkinExpert;
        case Experience::Master:
            return kDefaultSkin;
    }
    return kDefaultSkin;
}

// The clip the manager figure loops while it sits at the station.
inline constexpr std::string_view kIdleClip = "idle";

}  // namespace game::managers
