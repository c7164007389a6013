#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Color.h"
#include "game/data/RecordList.h"

namespace game {

// Reads the members of one JSON object into a record, checking each member's type and naming
// the faulty member by its path ("restaurant[0].kitchen[2].level: expected an integer").
// Members the record does not name are either refused (a strict format such as the tuning
// file) or passed over; members that are absent are either an error or keep the value the
// record already has (a saved game written by an older version).
class JsonFields {
  public:
    using Json = nlohmann::json;
    enum class Missing { Error, Keep };
    enum class Unknown { Error, Ignore };

    JsonFields(const Json& object, std::string path, std::string& error, Missing missing, Unknown unknown);

    JsonFields& Field(const char* name, std::int32_t& out) { return Member(name, out); }
    JsonFields& Field(const char* name, double& out) { return Member(name, out); }
    JsonFields& Field(const char* name, float& out) { return Member(name, out); }
    JsonFields& Field(const char* name, bool& out) { return Member(name, out); }
    JsonFields& Field(const char* name, std::string& out) { return Member(name, out); }
    JsonFields& Field(const char* name, engine::Color& out) { return Member(name, out); }
    JsonFields& Field(const char* name, std::vector<std::int32_t>& out) { return Member(name, out); }
    JsonFields& Field(const char* name, std::vector<std::string>& out) { return Member(name, out); }

    // An enumeration whose members run from 0 to count - 1.
    template <class E>
    JsonFields& Enum(const char* name, E& out, std::int32_t count) {
        if (const Json* j = Find(name)) {
            std::int32_t v = 0;
            ok_ = Value(*j, Path(name), v, error_) && InRange(name, v, count);
            if (ok_) {
                out = static_cast<E>(v);
            }
        }
        return *this;
    }

    // A nested record, read by `read(json, path, out, error)`.
    template <class T, class Read>
    JsonFields& Object(const char* name, T& out, Read read) {
        if (const Json* j = Find(name)) {
            ok_ = read(*j, Path(name), out, error_);
        }
        return *this;
    }

    // A list of records: each element starts as `fresh(index)` and is read by `read`.
    template <class L, class Fresh, class Read>
    JsonFields& List(const char* name, L& out, Fresh fresh, Read read) {
        const Json* j = Find(name);
        if (j == nullptr) {
            return *this;
        }
        if (!j->is_array()) {
            ok_ = Fail(error_, Path(name), "expected an array");
            return *this;
        }
        L list;
        for (std::size_t i = 0; i < j->size() && ok_; ++i) {
            auto element = fresh(i);
            ok_ = read((*j)[i], Index(Path(name), i), element, error_);
            list.push_back(std::move(element));
        }
        if (ok_) {
            out = std::move(list);
        }
        return *this;
    }

    // True when every member read well; with Unknown::Error, also none was left over.
    bool Done();

    // Typed reading of one JSON value; false with `error` set when it does not fit.
    static bool Value(const Json& j, const std::string& path, std::int32_t& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, double& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, float& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, bool& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, std::string& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, engine::Color& out, std::string& error);
    static bool Value(const Json& j, const std::string& path, std::vector<std::int32_t>& out,
                      std::string& error);
    static bool Value(const Json& j, const std::string& path, std::vector<std::string>& out,
                      std::string& error);

    static bool Fail(std::string& error, const std::string& path, std::string_view what);
    // The path of member `name` of the value at `path`, and of element `i` of the list there.
    static std::string Join(const std::string& path, std::string_view name);
    static std::string Index(const std::string& path, std::size_t i);

  private:
    template <class T>
    JsonFields& Member(const char* name, T& out) {
        if (const Json* j = Find(name)) {
            ok_ = Value(*j, Path(name), out, error_);
        }
        return *this;
    }
    // The member's value, or null when it is absent (an error under Missing::Error) or when
    // reading has already failed.
    const Json* Find(const char* name);
    std::string Path(const char* name) const { return Join(path_, name); }
    bool InRange(const char* name, std::int32_t v, std::int32_t count);

    const Json& json_;
    std::string path_;
    std::string& error_;
    Missing missing_;
    Unknown unknown_;
    std::set<std::string, std::less<>> seen_;
    bool ok_ = true;
};

}  // namespace game
