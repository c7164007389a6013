#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ui/Color.h"
#include "game/data/JsonFields.h"

namespace game {

// Accepts any member: what a record's field list is checked against.
struct AnyField {
    template <class Record, class M>
    void operator()(const char* /*name*/, M Record::* /*member*/) const {}
};

// A record with a field list: a static function template `Fields(visit)` that calls
// `visit(name, &Record::member)` once per member, in the order of the text form. The one list
// serves both directions: JsonRecord reads a record through it and writes one through it.
//
//     template <class Visit>
//     static void Fields(Visit&& visit) {
//         visit("level", &NextBonusLevel::level);
//         visit("superCash", &NextBonusLevel::superCash);
//     }
template <class T>
concept FieldListed = requires {
    T::Fields(AnyField{});
};

// Reads and writes records with a field list as JSON. Members may be numbers, text, booleans,
// colours ([r, g, b, a]), enumerations (their integer values, checked against the
// enumeration's `EnumCount`), lists of numbers or texts, nested records and lists of records.
// Reading names a faulty member by its path, as JsonFields does; writing keeps the list's order
// and writes 32-bit floats in their shortest form, so that a file shows 1.08, not the double
// nearest to 1.08f.
class JsonRecord {
  public:
    using Json = nlohmann::json;
    using OrderedJson = nlohmann::ordered_json;

    // What reading does with absent members and with members the record does not list.
    struct Policy {
        JsonFields::Missing missing;
        JsonFields::Unknown unknown;
    };
    // Authored files: every member present with its type, and no other member.
    static constexpr Policy kStrict{JsonFields::Missing::Error, JsonFields::Unknown::Error};

    // Reads the object `j` (found at `path`) onto `out`. False with `error` naming the first
    // faulty member; `out` may then be partly read. List elements start as T{}.
    template <FieldListed T>
    static bool Read(const Json& j, const std::string& path, T& out, std::string& error, Policy policy) {
        JsonFields fields(j, path, error, policy.missing, policy.unknown);
        T::Fields([&](const char* name, auto member) { ReadMember(fields, name, out.*member, policy); });
        return fields.Done();
    }

    template <FieldListed T>
    static OrderedJson Write(const T& record) {
        OrderedJson j = OrderedJson::object();
        T::Fields([&](const char* name, auto member) { j[name] = Value(record.*member); });
        return j;
    }

  private:
    // A list of records with a field list.
    template <class M>
    struct IsRecordList : std::false_type {};
    template <FieldListed E>
    struct IsRecordList<std::vector<E>> : std::true_type {};

    template <class M>
    static void ReadMember(JsonFields& fields, const char* name, M& member, Policy policy) {
        if constexpr (FieldListed<M>) {
            fields.Object(name, member,
                          [policy](const Json& j, const std::string& path, M& out, std::string& error) {
                              return Read(j, path, out, error, policy);
                          });
        } else if constexpr (IsRecordList<M>::value) {
            using Element = typename M::value_type;
            fields.List(
                name, member, [](std::size_t) { return Element{}; },
                [policy](const Json& j, const std::string& path, Element& out, std::string& error) {
                    return Read(j, path, out, error, policy);
                });
        } else if constexpr (std::is_enum_v<M>) {
            fields.Enum(name, member, EnumCount(M{}));
        } else {
            fields.Field(name, member);
        }
    }

    static OrderedJson Value(float v);
    static OrderedJson Value(double v) { return v; }
    static OrderedJson Value(std::int32_t v) { return v; }
    static OrderedJson Value(bool v) { return v; }
    static OrderedJson Value(const std::string& v) { return v; }
    static OrderedJson Value(const engine::Color& c);

    template <class E>
    requires std::is_enum_v<E>
    static OrderedJson Value(E v) { return static_cast<std::underlying_type_t<E>>(v); }

    template <class E>
    static OrderedJson Value(const std::vector<E>& list) {
        OrderedJson out = OrderedJson::array();
        for (const E& element : list) {
            out.push_back(Value(element));
        }
        return out;
    }

    template <FieldListed T>
    static OrderedJson Value(const T& record) {
        return Write(record);
    }
};

}  // namespace game
