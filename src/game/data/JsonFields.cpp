/*
 * Reads one JSON object member by member, and turns the first thing that does not fit into a
 * message that starts with its path. A reader is made over an object, asked for its members in
 * turn, and finished with Done. All steps share ok_: once it is false, Find hands out nothing
 * more, so later members are skipped and the first message stays. The static Value overloads hold
 * the type and range checks, and the list overloads call them again for each element.
 */
#include "game/data/JsonFields.h"

#include <cmath>
#include <limits>

namespace game {

// The object and the error string are held by reference, so both must outlive the reader.
JsonFields::JsonFields(const Json& object, std::string path, std::string& error, Missing missing,
                       Unknown unknown)
    : json_(object), path_(std::move(path)), error_(error), missing_(missing), unknown_(unknown) {
    if (!object.is_object()) {
        ok_ = Fail(error_, path_.empty() ? std::string("(top)") : path_, "expected an object");
    }
}

std::string JsonFields::Join(const std::string& path, std::string_view name) {
    // At the top the path is empty and no dot is put in front: "cash" stays "cash", while "level"
    // under "restaurant[0]" becomes "restaurant[0].level".
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string JsonFields::Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Returns false in every case, so a caller can set the message and give up in one statement.
bool JsonFields::Fail(std::string& error, const std::string& path, std::string_view what) {
    error = path + ": " + std::string(what);
    return false;
}

const nlohmann::json* JsonFields::Find(const char* name) {
    if (!ok_) {
        return nullptr;
    }
    // Noted before the lookup, because Done refuses the members whose names were never asked for.
    seen_.insert(name);
    const auto it = json_.find(name);
    if (it == json_.end()) {
        if (missing_ == Missing::Error) {
            ok_ = Fail(error_, Path(name), "missing");
        }
        // Under Missing::Keep ok_ is still true here, so the caller leaves its value alone and
        // reading goes on.
        return nullptr;
    }
    return &*it;
}

bool JsonFields::InRange(const char* name, std::int32_t v, std::int32_t count) {
    if (v < 0 || v >= count) {
        return Fail(error_, Path(name), "not one of the values 0 to " + std::to_string(count - 1));
    }
    return true;
}

// Call it after the last member has been asked for; under Unknown::Error a member not yet asked
// for counts as unknown.
bool JsonFields::Done() {
    if (!ok_ || unknown_ == Unknown::Ignore) {
        return ok_;
    }
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (seen_.count(it.key()) == 0) {
            return ok_ = Fail(error_, Join(path_, it.key()), "unknown member");
        }
    }
    return true;
}

bool JsonFields::Value(const Json& j, const std::string& path, std::int32_t& out, std::string& error) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer also holds for unsigned values: 18446744073709551615
    // read as a signed 64-bit number would become -1 and pass the range check below. A number
    // written as 3.0 is a floating-point value and is refused.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            return Fail(error, path, "out of range for a 32-bit integer");
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kMin || v > kMax) {
            return Fail(error, path, "out of range for a 32-bit integer");
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return Fail(error, path, "expected an integer");
}

bool JsonFields::Value(const Json& j, const std::string& path, double& out, std::string& error) {
    if (!j.is_number()) {
        return Fail(error, path, "expected a number");
    }
    const double v = j.get<double>();
    if (!std::isfinite(v)) {
        return Fail(error, path, "expected a finite number");
    }
    out = v;
    return true;
}

bool JsonFields::Value(const Json& j, const std::string& path, float& out, std::string& error) {
    double v = 0.0;
    if (!Value(j, path, v, error)) {
        return false;
    }
    // Checked before the cast, since converting a double beyond the float range is undefined: 1e39
    // is refused, the largest float being about 3.4e38.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fail(error, path, "out of range for a 32-bit float");
    }
    out = static_cast<float>(v);
    return true;
}

bool JsonFields::Value(const Json& j, const std::string& path, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        return Fail(error, path, "expected true or false");
    }
    out = j.get<bool>();
    return true;
}

bool JsonFields::Value(const Json& j, const std::string& path, std::string& out, std::string& error) {
    if (!j.is_string()) {
        return Fail(error, path, "expected a string");
    }
    out = j.get<std::string>();
    return true;
}

bool JsonFields::Value(const Json& j, const std::string& path, engine::Color& out, std::string& error) {
    if (!j.is_array() || j.size() != 4) {
        return Fail(error, path, "expected a colour [r, g, b, a]");
    }
    // Each part goes through the float overload, so whole numbers are accepted too, and a bad blue
    // is named by index, as in "path[2]".
    float* parts[] = {&out.r, &out.g, &out.b, &out.a};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!Value(j[i], Index(path, i), *parts[i], error)) {
            return false;
        }
    }
    return true;
}

namespace {
template <class T>
bool ValueList(const nlohmann::json& j, const std::string& path, std::vector<T>& out, std::string& error) {
    if (!j.is_array()) {
        return JsonFields::Fail(error, path, "expected an array");
    }
    // Elements are read into a separate list that replaces `out` only when all have been read, so
    // one bad element leaves the old list whole. An empty array gives an empty list.
    std::vector<T> list(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!JsonFields::Value(j[i], JsonFields::Index(path, i), list[i], error)) {
            return false;
        }
    }
    out = std::move(list);
    return true;
}
}  // namespace

bool JsonFields::Value(const Json& j, const std::string& path, std::vector<std::int32_t>& out,
                       std::string& error) {
    return ValueList(j, path, out, error);
}

bool JsonFields::Value(const Json& j, const std::string& path, std::vector<std::string>& out,
                       std::string& error) {
    return ValueList(j, path, out, error);
}

}  // namespace game
