#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Database.h"

namespace game {

struct Configuration;

// The JSON text of the saved game: one object per record, its members the record's fields in
// their order, enumerations as integers, no null and no member left out (an amount that is not
// finite is written as the nearest finite one).
class DatabaseJson {
  public:
    // The record as a document, for a tool to look at or print.
    static nlohmann::ordered_json ToJson(const Database& database);
    static std::string Write(const Database& database);
    // The same text into `text`, replacing what it held: a saver that keeps one string reuses
    // its room.
    static void Write(const Database& database, std::string& text);

    // The texts of the manager profiles and the kitchens at the last write, each beside the
    // fields it was written from, and also escaped as inside a JSON string. These are the bulk
    // of a late record. Most saves change only one field of each: the time left of a working
    // manager, the cash of a kitchen. Where that field alone changed, its value is written
    // again in the kept texts and the rest kept.
    struct Kept {
        template <class T>
        struct Text {
            T fields;
            std::string text;
            std::string quoted;
            std::size_t from = 0;  // where the value of the field that changes most lies in text
            std::size_t to = 0;
            std::size_t quotedFrom = 0;  // and where in quoted (the value needs no escape)
        };
        using Profile = Text<ManagerProfile>;
        using Kitchen = Text<KitchenData>;
        std::vector<std::vector<Profile>> profiles;  // by restaurant, then by place in its list
        std::vector<std::vector<Kitchen>> kitchens;  // the same
        // Where each kept text lies in the whole text of the write under way, in order, with
        // its escaped form among the texts above; made again by each write.
        struct Place {
            std::size_t at;
            std::size_t size;
            const std::string* quoted;
        };
        std::vector<Place> places;
        std::size_t size = 0;        // the length of the whole text
        std::size_t quotedSize = 0;  // and of it as a JSON string
    };
    // The same text, copying each profile's and kitchen's kept text where its fields are those
    // it was written from, and keeping the texts of those it writes; and into `quoted` the
    // text as a JSON string (quoted and escaped as engine::JsonWriter writes a string), made of
    // the kept texts' escaped forms and the rest escaped. A string without room is given that
    // of the last text and some more at once, rather than growing as it is written.
    static void Write(const Database& database, std::string& text, std::string& quoted, Kept& kept);

  private:
    static void Write(const Database& database, std::string& text, Kept* kept);

  public:
    struct ReadResult {
        std::optional<Database> database;
        std::string error;                 // why the text could not be read, when it could not
        std::vector<std::string> repairs;  // what was repaired to load it, one line each
    };

    // Reads a saved game. Members that are absent take the values of a fresh record (so a
    // save from an older version loads). One bad entry does not cost the game: a member of
    // the wrong type keeps its fresh value, a list entry that cannot be read is dropped, and
    // values outside what the game can have are brought into range (SaveRepair); each repair
    // is listed. Only a text that is not JSON, or whose cash or floors cannot be read, is
    // refused with the reason.
    static ReadResult Read(std::string_view text, const Configuration& config, const std::string& now);
};

}  // namespace game
