/*
 * Turns each way a designer file can fail into one error text. The templates in the header call
 * ReadText, then Parse, then fill and validate the record, and hand the broken rules to Report.
 * These helpers write `error` only when they fail, so its old text survives a success here.
 */
#include "game/data/AuthoredFile.h"

#include "engine/platform/TextFile.h"

namespace game {

bool AuthoredFile::Parse(std::string_view text, std::string_view kind, JsonRecord::Json& out,
                         std::string& error) {
    try {
        out = JsonRecord::Json::parse(text.begin(), text.end());
    } catch (const JsonRecord::Json::exception& e) {  // a syntax error or a number too large for a double
        error = std::string(kind) + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

std::optional<std::string> AuthoredFile::ReadText(const std::string& path, std::string& error) {
    std::optional<std::string> text = engine::TextFile::Read(path);
    if (!text) {
        error = path + ": cannot be read";
    }
    return text;
}

bool AuthoredFile::Report(const std::string& path, std::string_view kind,
                          const std::vector<std::string>& broken, std::string& error) {
    if (broken.empty()) {
        return true;
    }
    // A file t.json with two broken rules gives "t.json: the configuration breaks 2 rule(s):" and
    // two indented lines.
    error = path + ": the " + std::string(kind) + " breaks " + std::to_string(broken.size()) + " rule(s):";
    for (const std::string& rule : broken) {
        error += "\n  " + rule;
    }
    return false;
}

}  // namespace game
