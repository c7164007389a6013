#include "game/data/JsonRecord.h"

#include <charconv>

namespace game {

nlohmann::ordered_json JsonRecord::Value(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = static_cast<double>(v);
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}

nlohmann::ordered_json JsonRecord::Value(const engine::Color& c) {
    return OrderedJson::array({Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
}

}  // namespace game
