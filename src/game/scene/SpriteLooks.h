/*
 * Holds a compile-time table that pairs a picture's name with its role on screen, its mean colour
 * and how full its rectangle is. There is no logic here: a reader finds the row whose name matches
 * and takes the other three values from it. The names are plain literals and are not tied to the
 * constants of Sprites.h, so the compiler won't notice when a picture is renamed in only one
 * place. The animated figures "cook", "waiter", "chef" and "manager" have no row, so a search by
 * those names must cope with finding nothing.
 */
#pragma once

#include <string_view>

#include "engine/ui/Color.h"

// What each picture of assets/art is to a player, and how it looks as a whole, for the screen
// check (ScreenCheck). The colour is the mean of the picture's drawn pixels (each weighted by its
// opacity) and `cover` the share of its rectangle they cover, as the window rasterises it; the
// window tests hold the table to the art.
namespace game::sprites {

// The role follows how a picture is used, not the start of its name, so it has to be chosen row by
// row. "button_blue" is a Backdrop because a caption goes over it, while "boost_button" is a Sign
// that is read by itself; "icon_cash" is a Sign but "coin" is an Effect; "manager_empty" is
// Furniture and "manager_junior" a Sign. A bar is split in the same way: "milestone_bar" is the
// Backdrop and its two fills are Effects. Rows refer to these values by name, so their order can
// change without touching the table.
enum class Art {
    Backdrop,   // behind texts: a station's background, a panel's body, a button's face
    Furniture,  // a piece of the scene the figures walk in front of: desk, stove, counter
    Sign,       // read by a player: a skill, an upgrade arrow, an icon beside a number
    Effect,     // passing or partial: coins, sparks, glows, the fill of a bar
};

// An aggregate filled by position: name, role, colour as four floats, then cover. Moving a member
// means rewriting each row. `sprite` does not own its characters; the rows below point at string
// literals, which live as long as the program, but a Look made from a temporary string would be
// left dangling. `cover` is a fraction, not an area: "icon_diamond" at 0.39, stretched evenly to
// 40 by 40, covers about 0.39 * 1600 = 624 square units.
struct Look {
    std::string_view sprite;
    Art art;
    engine::Color color;
    float cover;
};

// Rows stand in plain character order of their names, which is why "boost_item_x10" comes before
// "boost_item_x2"; keep a new row in its place, and the array length follows by itself. Only the
// name identifies a row: "icon_music_on" and "icon_numbers" have the same role, colour and cover.
// Each colour has alpha 1, since opacity has already gone into the mean as a weight. The skill
// pictures all cover 0.72, so an "_off" and its "_on" differ by colour alone. Values have two
// decimals, so a comparison with a fresh measurement needs some tolerance.
inline constexpr Look kLooks[] = {
    {"barrier_bg", Art::Backdrop, {0.82f, 0.78f, 0.70f, 1.0f}, 0.98f},
    {"barrier_open", Art::Sign, {0.49f, 0.44f, 0.29f, 1.0f}, 0.41f},
    {"boost_badge", Art::Backdrop, {0.73f, 0.29f, 0.22f, 1.0f}, 0.88f},
    {"boost_bar_back", Art::Backdrop, {0.33f, 0.20f, 0.12f, 1.0f}, 0.98f},
    {"boost_bar_current", Art::Effect, {0.96f, 0.60f, 0.37f, 1.0f}, 0.77f},
    {"boost_bar_next", Art::Effect, {0.27f, 0.53f, 0.42f, 1.0f}, 0.77f},
    {"boost_border", Art::Effect, {0.61f, 0.50f, 0.29f, 1.0f}, 0.33f},
    {"boost_button", Art::Sign, {0.70f, 0.33f, 0.26f, 1.0f}, 0.73f},
    {"boost_item_x10", Art::Sign, {0.70f, 0.57f, 0.35f, 1.0f}, 0.63f},
    {"boost_item_x2", Art::Sign, {0.39f, 0.56f, 0.31f, 1.0f}, 0.68f},
    {"boost_item_x3", Art::Sign, {0.33f, 0.50f, 0.63f, 1.0f}, 0.68f},
    {"boost_item_x5", Art::Sign, {0.70f, 0.35f, 0.30f, 1.0f}, 0.68f},
    {"boost_slot", Art::Backdrop, {0.79f, 0.67f, 0.52f, 1.0f}, 0.92f},
    {"boost_vfx", Art::Effect, {1.00f, 0.84f, 0.45f, 1.0f}, 0.33f},
    {"button_blue", Art::Backdrop, {0.31f, 0.58f, 0.77f, 1.0f}, 0.97f},
    {"button_close", Art::Backdrop, {0.72f, 0.35f, 0.30f, 1.0f}, 0.72f},
    {"button_green", Art::Backdrop, {0.39f, 0.66f, 0.30f, 1.0f}, 0.97f},
    {"button_grey", Art::Backdrop, {0.62f, 0.57f, 0.52f, 1.0f}, 0.97f},
    {"cabin", Art::Backdrop, {0.46f, 0.27f, 0.17f, 1.0f}, 0.92f},
    {"cabin_fill", Art::Backdrop, {0.91f, 0.72f, 0.33f, 1.0f}, 1.00f},
    {"coin", Art::Effect, {0.75f, 0.57f, 0.25f, 1.0f}, 0.67f},
    {"counter", Art::Furniture, {0.69f, 0.48f, 0.32f, 1.0f}, 0.69f},
    {"drop_table", Art::Furniture, {0.53f, 0.38f, 0.25f, 1.0f}, 0.51f},
    {"floor_bg", Art::Backdrop, {0.81f, 0.74f, 0.62f, 1.0f}, 1.00f},
    {"hint_arrow", Art::Sign, {0.65f, 0.51f, 0.24f, 1.0f}, 0.43f},
    {"hud_bar", Art::Backdrop, {0.41f, 0.26f, 0.16f, 1.0f}, 1.00f},
    {"icon_ad", Art::Sign, {0.69f, 0.63f, 0.61f, 1.0f}, 0.66f},
    {"icon_cash", Art::Sign, {0.74f, 0.55f, 0.22f, 1.0f}, 0.65f},
    {"icon_confirm", Art::Sign, {0.47f, 0.66f, 0.68f, 1.0f}, 0.72f},
    {"icon_diamond", Art::Sign, {0.42f, 0.60f, 0.65f, 1.0f}, 0.39f},
    {"icon_idle", Art::Sign, {0.62f, 0.46f, 0.22f, 1.0f}, 0.58f},
    {"icon_items", Art::Sign, {0.61f, 0.42f, 0.25f, 1.0f}, 0.72f},
    {"icon_motion", Art::Sign, {0.46f, 0.62f, 0.46f, 1.0f}, 0.72f},
    {"icon_music_off", Art::Sign, {0.64f, 0.54f, 0.49f, 1.0f}, 0.72f},
    {"icon_music_on", Art::Sign, {0.75f, 0.59f, 0.27f, 1.0f}, 0.72f},
    {"icon_numbers", Art::Sign, {0.75f, 0.59f, 0.27f, 1.0f}, 0.72f},
    {"icon_overview", Art::Sign, {0.63f, 0.50f, 0.38f, 1.0f}, 0.72f},
    {"icon_settings", Art::Sign, {0.61f, 0.46f, 0.34f, 1.0f}, 0.72f},
    {"icon_shop", Art::Sign, {0.59f, 0.42f, 0.30f, 1.0f}, 0.72f},
    {"icon_sound_off", Art::Sign, {0.65f, 0.56f, 0.51f, 1.0f}, 0.72f},
    {"icon_sound_on", Art::Sign, {0.38f, 0.57f, 0.46f, 1.0f}, 0.72f},
    {"level_badge", Art::Backdrop, {0.79f, 0.35f, 0.27f, 1.0f}, 0.96f},
    {"level_up", Art::Sign, {0.31f, 0.40f, 0.20f, 1.0f}, 0.48f},
    {"manager_area", Art::Backdrop, {0.94f, 0.87f, 0.74f, 1.0f}, 1.00f},
    {"manager_boost_glow", Art::Effect, {1.00f, 0.83f, 0.42f, 1.0f}, 0.33f},
    {"manager_card", Art::Backdrop, {0.95f, 0.92f, 0.85f, 1.0f}, 0.98f},
    {"manager_desk", Art::Furniture, {0.82f, 0.72f, 0.57f, 1.0f}, 0.97f},
    {"manager_empty", Art::Furniture, {0.72f, 0.72f, 0.64f, 1.0f}, 0.45f},
    {"manager_expert", Art::Sign, {0.54f, 0.63f, 0.70f, 1.0f}, 0.77f},
    {"manager_junior", Art::Sign, {0.69f, 0.64f, 0.58f, 1.0f}, 0.77f},
    {"manager_master", Art::Sign, {0.79f, 0.65f, 0.38f, 1.0f}, 0.77f},
    {"manager_senior", Art::Sign, {0.56f, 0.66f, 0.46f, 1.0f}, 0.77f},
    {"milestone_bar", Art::Backdrop, {0.33f, 0.20f, 0.12f, 1.0f}, 0.98f},
    {"milestone_fill_next", Art::Effect, {0.59f, 0.83f, 0.73f, 1.0f}, 0.69f},
    {"milestone_fill_now", Art::Effect, {0.98f, 0.82f, 0.45f, 1.0f}, 0.69f},
    {"new_floor_bg", Art::Backdrop, {0.92f, 0.85f, 0.73f, 1.0f}, 0.97f},
    {"panel", Art::Backdrop, {0.96f, 0.91f, 0.83f, 1.0f}, 0.99f},
    {"panel_wide", Art::Backdrop, {0.94f, 0.89f, 0.80f, 1.0f}, 0.98f},
    {"product_fx", Art::Effect, {1.00f, 0.87f, 0.56f, 1.0f}, 0.24f},
    {"progress_bg", Art::Backdrop, {0.32f, 0.20f, 0.12f, 1.0f}, 0.97f},
    {"progress_fill", Art::Effect, {0.98f, 0.82f, 0.46f, 1.0f}, 0.59f},
    {"rate_stars", Art::Sign, {0.67f, 0.55f, 0.31f, 1.0f}, 0.34f},
    {"restaurant_bg", Art::Backdrop, {0.90f, 0.73f, 0.60f, 1.0f}, 1.00f},
    {"shaft", Art::Backdrop, {0.34f, 0.24f, 0.18f, 1.0f}, 1.00f},
    {"shop_card", Art::Backdrop, {0.96f, 0.93f, 0.88f, 1.0f}, 0.98f},
    {"shop_card_wide", Art::Backdrop, {0.97f, 0.94f, 0.89f, 1.0f}, 0.98f},
    {"shop_coin_large", Art::Sign, {0.72f, 0.53f, 0.22f, 1.0f}, 0.53f},
    {"shop_coin_medium", Art::Sign, {0.70f, 0.52f, 0.22f, 1.0f}, 0.38f},
    {"shop_coin_small", Art::Sign, {0.70f, 0.51f, 0.21f, 1.0f}, 0.33f},
    {"shop_gem_large", Art::Sign, {0.46f, 0.52f, 0.50f, 1.0f}, 0.43f},
    {"shop_gem_medium", Art::Sign, {0.46f, 0.50f, 0.48f, 1.0f}, 0.30f},
    {"shop_gem_small", Art::Sign, {0.45f, 0.51f, 0.49f, 1.0f}, 0.26f},
    {"shop_tab", Art::Backdrop, {0.65f, 0.44f, 0.27f, 1.0f}, 0.97f},
    {"skill_cooking_speed_off", Art::Sign, {0.72f, 0.70f, 0.66f, 1.0f}, 0.72f},
    {"skill_cooking_speed_on", Art::Sign, {0.73f, 0.54f, 0.49f, 1.0f}, 0.72f},
    {"skill_load_expansion_off", Art::Sign, {0.67f, 0.64f, 0.60f, 1.0f}, 0.72f},
    {"skill_load_expansion_on", Art::Sign, {0.65f, 0.54f, 0.33f, 1.0f}, 0.72f},
    {"skill_loading_speed_off", Art::Sign, {0.67f, 0.63f, 0.59f, 1.0f}, 0.72f},
    {"skill_loading_speed_on", Art::Sign, {0.51f, 0.53f, 0.42f, 1.0f}, 0.72f},
    {"skill_movement_speed_off", Art::Sign, {0.68f, 0.65f, 0.60f, 1.0f}, 0.72f},
    {"skill_movement_speed_on", Art::Sign, {0.53f, 0.50f, 0.51f, 1.0f}, 0.72f},
    {"skill_upgrade_cost_off", Art::Sign, {0.70f, 0.67f, 0.63f, 1.0f}, 0.72f},
    {"skill_upgrade_cost_on", Art::Sign, {0.58f, 0.61f, 0.46f, 1.0f}, 0.72f},
    {"skill_walking_speed_off", Art::Sign, {0.71f, 0.68f, 0.64f, 1.0f}, 0.72f},
    {"skill_walking_speed_on", Art::Sign, {0.73f, 0.57f, 0.38f, 1.0f}, 0.72f},
    {"step_button", Art::Backdrop, {0.67f, 0.45f, 0.27f, 1.0f}, 0.97f},
    {"step_marker", Art::Effect, {0.63f, 0.50f, 0.26f, 1.0f}, 0.29f},
    {"stove", Art::Furniture, {0.61f, 0.41f, 0.33f, 1.0f}, 0.62f},
    {"switch_off", Art::Backdrop, {0.63f, 0.57f, 0.52f, 1.0f}, 0.76f},
    {"switch_on", Art::Backdrop, {0.46f, 0.63f, 0.37f, 1.0f}, 0.76f},
    {"toast", Art::Backdrop, {0.39f, 0.25f, 0.14f, 1.0f}, 0.94f},
    {"world_back", Art::Backdrop, {0.31f, 0.20f, 0.14f, 1.0f}, 1.00f},
};

}  // namespace game::sprites
