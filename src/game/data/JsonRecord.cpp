/*
 * Converts floats and colours to JSON, each colour channel going through the float overload.
 */
#include "game/data/JsonRecord.h"

#include "engine/platform/NumberText.h"

namespace game {

nlohmann::ordered_json JsonRecord::Value(float v) {
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, v);
    double shortest = static_cast<double>(v);
    // Parsing the digits again as a double turns 0.1f into 0.1, not 0.10000000149.
    engine::FromChars(buffer, result.ptr, shortest);
    return shortest;
}

nlohmann::ordered_json JsonRecord::Value(const engine::Color& c) {
    return OrderedJson::array({Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
}

}  // namespace game
