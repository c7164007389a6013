#pragma once

#include "engine/core/Vector2.h"
#include "game/chain/ChainConstants.h"

// Layout numbers of the game scene, in virtual pixels of a portrait phone screen. The scene
// build places the stations' work points from these, and the tools that compute a station's
// figures without a scene use the same numbers.
namespace game::layout {

inline constexpr float kScreenWidth = 720.0f;
inline constexpr float kScreenHeight = 1280.0f;

// The screen: the top bar, below it the scrolling world (the restaurant at the top, the
// elevator shaft down the left side, the kitchen floors stacked below the restaurant and the
// barrier panel under the last floor), and over both the layer of panels.
inline constexpr float kHudHeight = 140.0f;
inline constexpr float kWorldHeight = kScreenHeight - kHudHeight;
inline constexpr float kRestaurantHeight = 300.0f;

// A kitchen floor is a row of this height; its points are relative to the row's centre.
inline constexpr float kFloorRowHeight = chain::kFloorHeight;
// Where a floor's cooks hand their loads over (by the elevator shaft) and where they cook.
inline constexpr engine::Vector2 kKitchenGatheringPoint{-190.0f, 30.0f};
inline constexpr engine::Vector2 kKitchenExploitedPoint{200.0f, 30.0f};

// Where the waiters serve (the counter, where their row starts) and where they pick loads up
// from the elevator, relative to the restaurant's centre.
// Their lane runs along the lower part of the restaurant, under the manager desks and buttons.
inline constexpr engine::Vector2 kRestaurantGatheringPoint{200.0f, 85.0f};
inline constexpr engine::Vector2 kRestaurantExploitedPoint{-190.0f, 85.0f};

inline float KitchenWalkDistance() {
    return (kKitchenExploitedPoint - kKitchenGatheringPoint).Magnitude();
}
inline float RestaurantWalkDistance() {
    return (kRestaurantExploitedPoint - kRestaurantGatheringPoint).Magnitude();
}

}  // namespace game::layout
