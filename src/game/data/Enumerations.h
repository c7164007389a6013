#pragma once

#include <cstdint>

namespace game {

// The shared enumerations. Saved records and the tuning file store them as their integer values,
// so the values below are part of both formats and must not change.

enum class ManagerSkill : std::int32_t {
    UpgradeCost = 0,
    WalkingSpeed = 1,
    CookingSpeed = 2,
    LoadingSpeed = 3,
    MovementSpeed = 4,
    LoadExpansion = 5,
};

enum class ManagerState : std::int32_t {
    Ready = 0,
    Boosting = 1,
    Cooldown = 2,
};

enum class Experience : std::int32_t {
    Junior = 0,
    Senior = 1,
    Expert = 2,
    Master = 3,
};

enum class Location : std::int32_t {
    Kitchen = 0,
    Elevator = 1,
    Restaurant = 2,
};

enum class BarrierState : std::int32_t {
    Locked = 0,
    Process = 1,
    Unlocked = 2,
};

// How large amounts are written: with a letter suffix ("1.23M") or as a power of ten ("1.23e6").
enum class Notation : std::int32_t {
    Short = 0,
    Scientific = 1,
};

// Whether a manager skill changes anything at a station: the upgrade discount acts everywhere,
// cooks walk and cook, the elevator loads, rides and carries, waiters walk, load and carry.
constexpr bool SkillActsAt(ManagerSkill skill, Location location) {
    switch (location) {
        case Location::Kitchen:
            return skill == ManagerSkill::UpgradeCost || skill == ManagerSkill::WalkingSpeed ||
                   skill == ManagerSkill::CookingSpeed;
        case Location::Elevator:
            return skill == ManagerSkill::UpgradeCost || skill == ManagerSkill::LoadingSpeed ||
                   skill == ManagerSkill::MovementSpeed || skill == ManagerSkill::LoadExpansion;
        case Location::Restaurant:
            return skill == ManagerSkill::UpgradeCost || skill == ManagerSkill::WalkingSpeed ||
                   skill == ManagerSkill::LoadingSpeed || skill == ManagerSkill::LoadExpansion;
    }
    return false;
}

// Number of members of each enumeration whose members run from 0 without gaps.
inline constexpr std::int32_t kManagerSkillCount = 6;
inline constexpr std::int32_t kExperienceCount = 4;
inline constexpr std::int32_t kLocationCount = 3;
inline constexpr std::int32_t kManagerStateCount = 3;
inline constexpr std::int32_t kBarrierStateCount = 3;
inline constexpr std::int32_t kNotationCount = 2;

// The same counts by type, for code that reads any enumeration (JsonRecord).
constexpr std::int32_t EnumCount(ManagerSkill) {
    return kManagerSkillCount;
}
constexpr std::int32_t EnumCount(Experience) {
    return kExperienceCount;
}
constexpr std::int32_t EnumCount(Location) {
    return kLocationCount;
}
constexpr std::int32_t EnumCount(ManagerState) {
    return kManagerStateCount;
}
constexpr std::int32_t EnumCount(BarrierState) {
    return kBarrierStateCount;
}
constexpr std::int32_t EnumCount(Notation) {
    return kNotationCount;
}

}  // namespace game
