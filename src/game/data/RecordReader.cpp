/*
 * Looks up members of a saved object by name and copies usable values into the record, turning
 * each problem into a repair note instead of a failure. Each Field overload goes through Find,
 * where a null result means the member is absent and nothing happens. Integers pass through
 * WholeNumber, which can alter a value to make it fit; other scalars rely on JsonFields::Value.
 * Both list overloads share ValueList, and all of them return the reader so that calls can be
 * chained.
 */
#include "game/data/RecordReader.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();

// A JSON number as a 32-bit integer: true when it is one exactly; otherwise `out` is the
// nearest one (toward zero for a fraction) and `why` says what was changed.
bool WholeNumber(const nlohmann::json& j, std::int32_t& out, std::string& why) {
    // This test must come first: the library also counts unsigned numbers as integers, and one
    // above the signed 64-bit range would turn negative in the branch below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kIntMax)) {
            out = kIntMax;
            why = "above the 32-bit range";
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kIntMin || v > kIntMax) {
            out = v < 0 ? kIntMin : kIntMax;
            why = v < 0 ? "below the 32-bit range" : "above the 32-bit range";
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    const double v = j.get<double>();  // a finite float: the parser reads no other
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined. Inside them 2.7 becomes 2 and -2.7 becomes -2.
    if (v <= static_cast<double>(kIntMin)) {
        out = kIntMin;
    } else if (v >= static_cast<double>(kIntMax)) {
        out = kIntMax;
    } else {
        out = static_cast<std::int32_t>(std::trunc(v));
    }
    why = "not a whole number";
    return false;
}

}  // namespace

const nlohmann::json* RecordReader::Find(const char* name) const {
    if (!json_.is_object()) {
        return nullptr;
    }
    const auto it = json_.find(name);
    // The pointer refers into the parsed document and is usable only while that lives. A member
    // holding JSON null is still found, so it is treated as a wrong type, not as absent.
    return it == json_.end() ? nullptr : &*it;
}

RecordReader& RecordReader::Field(const char* name, std::int32_t& out) {
    if (const Json* j = Find(name)) {
        if (!j->is_number()) {
            Note(Path(name) + ": expected an integer; kept " + std::to_string(out));
            return *this;
        }
        std::string why;
        // On failure `out` already holds the adjusted number, so the note shows both: 3000000000
        // is reported as set to 2147483647.
        if (!WholeNumber(*j, out, why)) {
            Note(Path(name) + ": " + j->dump() + " is " + why + "; set to " + std::to_string(out));
        }
    }
    return *this;
}

RecordReader& RecordReader::Field(const char* name, double& out) {
    if (const Json* j = Find(name)) {
        std::string error;
        if (!JsonFields::Value(*j, Path(name), out, error)) {
            Note(error + "; kept " + Json(out).dump());
        }
    }
    return *this;
}

RecordReader& RecordReader::Field(const char* name, bool& out) {
    if (const Json* j = Find(name)) {
        std::string error;
        if (!JsonFields::Value(*j, Path(name), out, error)) {
            Note(error + "; kept " + std::string(out ? "true" : "false"));
        }
    }
    return *this;
}

RecordReader& RecordReader::Field(const char* name, std::string& out) {
    if (const Json* j = Find(name)) {
        std::string error;
        if (!JsonFields::Value(*j, Path(name), out, error)) {
            Note(error + "; kept " + Json(out).dump());
        }
    }
    return *this;
}

namespace {

template <class T>
void ValueList(RecordReader& reader, const nlohmann::json* j, const char* name, std::vector<T>& out) {
    if (j == nullptr) {
        return;
    }
    if (!j->is_array()) {
        reader.Note(reader.Path(name) + ": expected an array; ignored");
        return;
    }
    // Elements gather in a separate list that replaces `out` at the end, so an empty array empties
    // the record's list.
    std::vector<T> list;
    list.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        T value{};
        std::string error;
        if (JsonFields::Value((*j)[i], JsonFields::Index(reader.Path(name), i), value, error)) {
            list.push_back(std::move(value));
        } else {
            // The path carries the position in the file, not in the result: [4, "x", 6] yields 4
            // and 6 with a note for index 1.
            reader.Note(error + "; dropped");
        }
    }
    out = std::move(list);
}

}  // namespace

RecordReader& RecordReader::Field(const char* name, std::vector<std::int32_t>& out) {
    ValueList(*this, Find(name), name, out);
    return *this;
}

RecordReader& RecordReader::Field(const char* name, std::vector<std::string>& out) {
    ValueList(*this, Find(name), name, out);
    return *this;
}

}  // namespace game
