#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/Database.h"

namespace game {

struct Configuration;

// The JSON text of the saved game: one object per record, its members the record's fields in
// their order, enumerations as integers, no null and no member left out.
class DatabaseJson {
  public:
    static nlohmann::ordered_json ToJson(const Database& database);
    static std::string Write(const Database& database);

    struct ReadResult {
        std::optional<Database> database;
        std::string error;  // why the text could not be read, when it could not
    };

    // Reads a saved game. Members that are absent take the values of a fresh record (so a
    // save from an older version loads); a text that is not JSON, a member of the wrong type,
    // or a value the game can never have written (no restaurant, an index outside its list,
    // an enumeration value that names nothing) is refused with the reason.
    static ReadResult Read(std::string_view text, const Configuration& config, const std::string& now);
};

}  // namespace game
