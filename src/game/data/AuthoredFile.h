#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonRecord.h"

namespace game {

// A data file written by the game's designers (the tuning, and any table like it): JSON text
// read strictly into a record with a field list (see JsonRecord), then checked by the record's
// validator before the game uses it. `kind` names the file in messages ("configuration").
//
// A new file needs its record with a field list and a validator returning one text per broken
// rule (see RuleChecker); Load then gives the same errors as for the tuning: the faulty member
// by its path, or every broken rule, one per line.
class AuthoredFile {
  public:
    // Reads a record from JSON text. Every member must be present with the right type and no
    // other member may appear; on failure the result is empty and `error` names the first
    // offending member by its path, e.g. "kitchen.bonus[3].level: expected an integer".
    template <FieldListed T>
    static std::optional<T> FromJson(std::string_view text, std::string_view kind, std::string& error) {
        JsonRecord::Json json;
        if (!Parse(text, kind, json, error)) {
            return std::nullopt;
        }
        T record;
        if (!JsonRecord::Read(json, "", record, error, JsonRecord::kStrict)) {
            return std::nullopt;
        }
        error.clear();
        return record;
    }

    // Reads the file at `path` with FromJson; an unreadable file is an error naming the path,
    // and every reading error starts with the path.
    template <FieldListed T>
    static std::optional<T> FromFile(const std::string& path, std::string_view kind, std::string& error) {
        const std::optional<std::string> text = ReadText(path, error);
        if (!text) {
            return std::nullopt;
        }
        std::optional<T> record = FromJson<T>(*text, kind, error);
        if (!record) {
            error = path + ": " + error;
        }
        return record;
    }

    // Reads the file and checks it with `validate(record)`, which returns the broken rules. The
    // result is empty when either step fails, and `error` then holds the reading error or every
    // broken rule, one per line.
    template <FieldListed T, class Validate>
    static std::optional<T> Load(const std::string& path, std::string_view kind, Validate validate,
                                 std::string& error) {
        std::optional<T> record = FromFile<T>(path, kind, error);
        if (record && !Report(path, kind, validate(*record), error)) {
            return std::nullopt;
        }
        return record;
    }

    // The record as JSON text in the form FromJson reads, members in the order of its field list.
    template <FieldListed T>
    static std::string ToJson(const T& record) {
        return JsonRecord::Write(record).dump(2) + "\n";
    }

  private:
    static bool Parse(std::string_view text, std::string_view kind, JsonRecord::Json& out,
                      std::string& error);
    static std::optional<std::string> ReadText(const std::string& path, std::string& error);
    // True when nothing is broken; otherwise `error` lists the broken rules.
    static bool Report(const std::string& path, std::string_view kind, const std::vector<std::string>& broken,
                       std::string& error);
};

}  // namespace game
