#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/data/JsonFields.h"

namespace game {

// Reads the members of one saved JSON object into a record that already holds fresh values,
// repairing instead of refusing: a member of the wrong type keeps the value the record has,
// a whole number outside the 32-bit range is clamped, an enumeration value that names nothing
// keeps the record's value, and a list element that cannot be read is dropped. Every repair is
// described in `repairs`, naming the member by its path ("restaurant[0].kitchen[2].level: ...").
// Absent members keep the record's value without a note (a save from an older version).
class RecordReader {
  public:
    using Json = nlohmann::json;
    using Repairs = std::vector<std::string>;

    RecordReader(const Json& object, std::string path, Repairs& repairs)
        : json_(object), path_(std::move(path)), repairs_(repairs) {}

    bool IsObject() const { return json_.is_object(); }

    RecordReader& Field(const char* name, std::int32_t& out);
    RecordReader& Field(const char* name, double& out);
    RecordReader& Field(const char* name, bool& out);
    RecordReader& Field(const char* name, std::string& out);
    // Lists of plain values: an element of the wrong type is dropped.
    RecordReader& Field(const char* name, std::vector<std::int32_t>& out);
    RecordReader& Field(const char* name, std::vector<std::string>& out);

    // An enumeration whose members run from 0 to count - 1; `ok` turns false when the member is
    // present and names none of them (the record's value is kept).
    template <class E>
    RecordReader& Enum(const char* name, E& out, std::int32_t count, bool& ok) {
        if (const Json* j = Find(name)) {
            std::int32_t v = static_cast<std::int32_t>(out);
            std::string error;
            if (!JsonFields::Value(*j, Path(name), v, error)) {
                Note(error + "; ignored");
                ok = false;
            } else if (v < 0 || v >= count) {
                Note(Path(name) + ": " + std::to_string(v) + " is not one of the values 0 to " +
                     std::to_string(count - 1));
                ok = false;
            } else {
                out = static_cast<E>(v);
            }
        }
        return *this;
    }

    // A nested record, read by `read(reader, out)` when the member is an object; a member that
    // is not one keeps the record's value.
    template <class T, class Read>
    RecordReader& Object(const char* name, T& out, Read read) {
        if (const Json* j = Find(name)) {
            RecordReader nested(*j, Path(name), repairs_);
            if (!nested.IsObject()) {
                Note(Path(name) + ": expected an object; ignored");
            } else {
                read(nested, out);
            }
        }
        return *this;
    }

    // A list of records: each element starts as `fresh(index)` and is read by
    // `read(reader, element)`, which returns false when the element is to be dropped (it says
    // why in the repairs). A member that is not an array keeps the record's list.
    template <class L, class Fresh, class Read>
    RecordReader& List(const char* name, L& out, Fresh fresh, Read read) {
        const Json* j = Find(name);
        if (j == nullptr) {
            return *this;
        }
        if (!j->is_array()) {
            Note(Path(name) + ": expected an array; ignored");
            return *this;
        }
        L list;
        for (std::size_t i = 0; i < j->size(); ++i) {
            RecordReader element((*j)[i], JsonFields::Index(Path(name), i), repairs_);
            auto record = fresh(list.size());
            if (!element.IsObject()) {
                element.Note(element.path_ + ": expected an object; dropped");
                continue;
            }
            if (read(element, record)) {
                list.push_back(std::move(record));
            }
        }
        out = std::move(list);
        return *this;
    }

    const std::string& path() const { return path_; }
    std::string Path(const char* name) const { return JsonFields::Join(path_, name); }
    void Note(std::string repair) { repairs_.push_back(std::move(repair)); }

  private:
    const Json* Find(const char* name) const;

    const Json& json_;
    std::string path_;
    Repairs& repairs_;
};

}  // namespace game
