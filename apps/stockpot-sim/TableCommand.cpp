/*
 * Writes the rules' prices and station figures as CSV, so a tuning can be studied without playing.
 * The floors table is handled first and returns early, because it has no station or level range.
 * The station tables share one path: pick the location, read and check the floor and level range,
 * then print a header and one row per level. The arguments are checked before the header goes out,
 * so a refused call prints nothing.
 */
#include "TableCommand.h"

#include <charconv>
#include <string>
#include <vector>

#include "SimArgs.h"
#include "game/chain/ChainConstants.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/rules/GameProcess.h"
#include "game/scene/GameLayout.h"

namespace sim {

namespace {

using game::Location;

// The shortest text that reads back as the same number.
template <class T>
std::string Num(T value) {
    // to_chars ignores the locale, so the decimal point never turns into a comma that would split
    // a cell. The shortest form of a double takes at most 24 characters, well within the buffer.
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
}

// Cells are written without quoting, so they must not contain commas or line breaks. An empty cell
// still keeps its column: "100", "", "3" prints as 100,,3.
void Row(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out << (i > 0 ? "," : "") << cells[i];
    }
    out << '\n';
}

}  // namespace

bool TableCommand::Run(const std::string& what, const SimArgs& args, const game::Configuration& config,
                       std::ostream& out, std::string& error) {
    game::GameProcess rules;
    rules.configuration = &config;

    if (what == "floors") {
        double idle = 0;
        if (!args.DoubleOption("idle", 0.0, idle, error)) {
            return false;
        }
        // DoubleOption has already refused "nan" and "inf", so the sign is all that is left to
        // check.
        if (idle < 0) {
            error = "--idle cannot be negative";
            return false;
        }
        Row(out, {"floor", "cashPrice", "diamondPrice"});
        for (std::int32_t f = 0; f < config.kitchen.maxFloor; ++f) {
            Row(out, {Num(f), Num(rules.GetFloorPrice(f)), Num(rules.GetFloorPrice(f, idle))});
        }
        return true;
    }

    Location location;
    if (what == "kitchen") {
        location = Location::Kitchen;
    } else if (what == "elevator") {
        location = Location::Elevator;
    } else if (what == "restaurant") {
        location = Location::Restaurant;
    } else {
        error = "table takes kitchen, elevator, restaurant or floors, not '" + what + "'";
        return false;
    }
    // The top level depends on the station, so the location has to be settled before the default
    // for --to is known.
    const std::int32_t maxLevel = rules.GetMaxLevel(location);
    long long floor = 0, from = game::kStartLevel, to = maxLevel;
    // --floor: the kitchen floor's index, or the number of floors the elevator serves.
    const long long floorDefault = location == Location::Elevator ? 1 : 0;
    // `from` and `to` serve as their own fallbacks. The fallback is passed by value, so an absent
    // option leaves the full range from kStartLevel to maxLevel in place. The first option that
    // fails ends the chain, and `error` describes that one.
    if (!args.IntOption("floor", floorDefault, floor, error) || !args.IntOption("from", from, from, error) ||
        !args.IntOption("to", to, to, error)) {
        return false;
    }
    if (floor < 0 || floor >= config.kitchen.maxFloor + (location == Location::Elevator ? 1 : 0)) {
        error = "--floor must lie from 0 to " + std::to_string(config.kitchen.maxFloor - 1);
        return false;
    }
    // Together the three tests bound both ends: from cannot pass to, and to cannot pass maxLevel.
    // The loops below therefore print at least one row and can narrow `from` to 32 bits.
    if (from < game::kStartLevel || to > maxLevel || from > to) {
        error = "levels run from " + std::to_string(game::kStartLevel) + " to " + std::to_string(maxLevel) +
                ", and --from must not exceed --to";
        return false;
    }
    const auto f = static_cast<std::int32_t>(floor);
    // The last level has no upgrade to buy, so its cell stays empty. With a maxLevel of 10, the
    // row for 9 shows the price of reaching 10 and the row for 10 shows none.
    auto price = [&](std::int32_t level) {
        return level < maxLevel ? Num(rules.GetUpgradePrice(level, 1, 0, location, f)) : std::string();
    };
    // The bonus belongs to the step from this level to the next, so it is left empty at maxLevel
    // just as the price is.
    auto diamonds = [&](std::int32_t level) {
        return level < maxLevel ? Num(rules.GetDiamondBonus(level + 1, level, location)) : std::string();
    };
    switch (location) {
        case Location::Kitchen:
            Row(out, {"level", "price", "diamonds", "transporter", "walkingSpeed", "workingSpeed",
                      "totalExtraction", "transporterCapacity"});
            for (auto l = static_cast<std::int32_t>(from); l <= to; ++l) {
                const auto p = rules.GetKitchenProperties(game::layout::KitchenWalkDistance(), f, l,
                                                          game::chain::kKitchenMultiplier);
                Row(out, {Num(l), price(l), diamonds(l), Num(p.transporter), Num(p.walkingSpeed),
                          Num(p.workingSpeed), Num(p.totalExtraction), Num(p.transporterCapacity)});
            }
            break;
        case Location::Elevator: {
            // Zero floors served counts as one here, so the distance is never zero: --floor 0 and
            // --floor 1 give the same distance, and --floor 3 gives three floor heights.
            const float distance = game::chain::kFloorHeight * static_cast<float>(f > 0 ? f : 1);
            Row(out,
                {"level", "price", "diamonds", "load", "loadingSpeed", "transportation", "movementSpeed"});
            for (auto l = static_cast<std::int32_t>(from); l <= to; ++l) {
                const auto p = rules.GetElevatorProperties(distance, l);
                Row(out, {Num(l), price(l), diamonds(l), Num(p.load), Num(p.loadingSpeed),
                          Num(p.transportation), Num(p.movementSpeed)});
            }
            break;
        }
        case Location::Restaurant:
            Row(out, {"level", "price", "diamonds", "waiter", "loadingSpeed", "loadPerWaiter",
                      "transportation", "walkingSpeed"});
            for (auto l = static_cast<std::int32_t>(from); l <= to; ++l) {
                // These figures take no floor, so --floor reaches the restaurant's table only
                // through the price column.
                const auto p = rules.GetRestaurantProperties(game::layout::RestaurantWalkDistance(), l);
                Row(out, {Num(l), price(l), diamonds(l), Num(p.waiter), Num(p.loadingSpeed),
                          Num(p.loadPerWaiter), Num(p.transportation), Num(p.walkingSpeed)});
            }
            break;
    }
    return true;
}

}  // namespace sim
