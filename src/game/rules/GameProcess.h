#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/platform/Random.h"
#include "engine/ui/Color.h"
#include "game/data/Configuration.h"
#include "game/data/ElevatorProperties.h"
#include "game/data/Enumerations.h"
#include "game/data/KitchenProperties.h"
#include "game/data/ManagerProfile.h"
#include "game/data/RestaurantProperties.h"

namespace game {

// The game's number rules: prices, affordable levels, level milestones, per-level figures of the
// stations, and the manager rules (random profiles, hiring prices, skill numbers and pictures).
// The rules read `configuration` and their arguments only and keep no state; only the manager
// draw takes numbers from `random`. Both fields are set when the scene is built.
class GameProcess : public engine::Singleton<GameProcess> {
  public:
    const Configuration* configuration = nullptr;
    engine::Random* random = nullptr;

    // Cash a shop product pays at once: `instantCoinTime` seconds of the idle income, or the
    // configured base amount when that is not above zero.
    double GetInstantCash(double idleCash) const;

    // Highest level of the station.
    std::int32_t GetMaxLevel(Location location) const;

    // Cash to go from `level` to `level + step`, less `reduce` percent. For a kitchen, `floor`
    // selects the floor whose price is the base of the series.
    double GetUpgradePrice(std::int32_t level, std::int32_t step, std::int32_t reduce, Location location,
                           std::int32_t floor) const;

    // The largest number of levels that `cash` pays for at once, never more than the levels left
    // below the station's maximum and never below 0.
    std::int32_t GetMaxUpgradeLevel(double cash, std::int32_t reduce, std::int32_t level, Location location,
                                    std::int32_t floor) const;

    // Level of the first milestone above `level`, or rules::kNoneNext.
    std::int32_t GetNextBonusAtLevel(std::int32_t level, Location location) const;

    // Level of the milestone last reached below the next one, or rules::kNoneLast when `level` is
    // below the first milestone or at or past the last one.
    std::int32_t GetLastBonusAtLevel(std::int32_t level, Location location) const;

    // Diamonds earned by an upgrade from `currentLevel` to `nextLevel`: every milestone in
    // (currentLevel, nextLevel] pays once.
    std::int32_t GetDiamondBonus(std::int32_t nextLevel, std::int32_t currentLevel, Location location) const;

    // Work per second of a stage that spends `loop` times `capacity / workingSpeed` working and
    // walks or rides `distance` there and back per cycle.
    double GetTotalPerformance(std::int32_t loop, float distance, float movementSpeed, double workingSpeed,
                               double capacity) const;

    // Cash price of the kitchen floor with index `floor` (from 0).
    double GetFloorPrice(std::int32_t floor) const;

    // Diamond price of that floor for the given idle income, within the configured bounds.
    std::int32_t GetFloorPrice(std::int32_t floor, double idleCash) const;

    KitchenProperties GetKitchenProperties(float distance, std::int32_t floor, std::int32_t level,
                                           float multiplier) const;
    ElevatorProperties GetElevatorProperties(float distance, std::int32_t level) const;
    RestaurantProperties GetRestaurantProperties(float distance, std::int32_t level) const;

    // A newly drawn manager for `location`: a grade by the `experienceRate` weights (never
    // Junior with `noJunior`) and a skill by the `skillRate` weights that acts at `location`.
    ManagerProfile GetManagerProfile(Location location, double price, bool noJunior) const;

    // Hiring price after `count` managers of that location were hired.
    double GetManagerPrice(std::int32_t count, Location position) const;

    // Skill numbers and pictures; a grade or skill without an entry gives zeros, transparent
    // black and no picture.
    std::int32_t GetManagerSkillDuration(Experience experience, ManagerSkill skill) const;
    std::int32_t GetManagerSkillCooldown(Experience experience, ManagerSkill skill) const;
    std::int32_t GetManagerSkillEffective(Experience experience, ManagerSkill skill) const;
    engine::Color GetManagerTextColor(Experience experience) const;
    engine::Color GetManagerBorderColor(Experience experience) const;
    std::string GetManagerAvatarSprite(Experience experience) const;
    std::string GetManagerSkillSprite(ManagerSkill skill, bool value) const;

  private:
    const std::vector<Configuration::NextBonusLevel>* Milestones(Location location) const;
    Configuration::SkillEffective FindSkillEffective(Experience experience, ManagerSkill skill) const;
    Configuration::ExperienceRate FindExperienceRate(Experience experience) const;
};

}  // namespace game
