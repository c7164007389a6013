#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/FreeCoinData.h"
#include "game/data/GameSetting.h"
#include "game/data/Item.h"
#include "game/data/RecordList.h"
#include "game/data/Restaurant.h"
#include "game/data/SoundSetting.h"

namespace game {

struct Configuration;

// The saved game: the whole state of a player's game in one tree.
struct Database {
    double cash = 0.0;
    std::int32_t diamond = 0;
    std::int32_t targetRestaurant = 0;  // index of the played restaurant; stays 0
    RecordList<Item> item;
    std::vector<std::string> nonConsume;  // ids of one-time packs already bought
    FreeCoinData freeCashData;
    SoundSetting soundSetting;
    GameSetting gameSetting;
    RecordList<Restaurant> restaurant;
    std::vector<std::int32_t> tutorialCompleted;  // tutorial steps done, in order, maybe repeated

    Database() = default;
    // A fresh saved game for a new player; `now` is the current local date-time text.
    Database(const Configuration& config, const std::string& now);

    // The played restaurant.
    Restaurant& played() { return restaurant[static_cast<std::size_t>(targetRestaurant)]; }
    const Restaurant& played() const { return restaurant[static_cast<std::size_t>(targetRestaurant)]; }

    friend bool operator==(const Database&, const Database&) = default;
};

}  // namespace game
