#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// What a player recognises a saved game by: its cash, diamonds, floors, highest kitchen level,
// managers and when it was last played, read from a written-out store text. Reading never
// fails: a store or game record that cannot be read gives a summary that says so.
struct SaveSummary {
    enum class State {
        Game,    // a game record was read
        NoGame,  // a readable store without a game in it (nothing played yet)
        Broken,  // the store, or the game record in it, cannot be read
    };

    State state = State::NoGame;
    double cash = 0.0;
    std::int64_t diamonds = 0;
    std::int64_t floors = 0;
    std::int64_t topKitchenLevel = 0;
    std::int64_t managers = 0;
    std::string lastPlayed;  // the record's date-time text as saved; empty when unknown

    // The summary of a store text (a JSON object of entry name to text), whose game record is
    // the entry that reads as one.
    static SaveSummary FromStoreText(std::string_view storeText);
    // The summary of a game record's JSON text.
    static SaveSummary FromRecordText(std::string_view recordText);

    // Short texts for the screens: "12.5K", "3.10M"; "2027-01-04 11:47".
    static std::string CashText(double cash);
    static std::string TimeText(const std::string& dateTime);
};

}  // namespace shell
