#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// The key-value model of the player's saved data: text entries by key. Numbers are kept as
// their text; integer lists as one text of numbers joined by a separator.
class IData {
  public:
    virtual ~IData() = default;

    virtual void SetObject(const std::string& key, std::string value) = 0;
    // The stored text, or nothing when the key is absent.
    virtual std::optional<std::string> GetObject(const std::string& key) const = 0;
    virtual void SetInt(const std::string& name, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& name, std::int32_t defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    // The same, given also the value written as a JSON string (quoted and escaped as
    // engine::JsonWriter writes it), which the store then need not write again for its text.
    virtual void SetString(const std::string& key, std::string value, std::string quoted) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // The keys that begin with `prefix`, in key order.
    virtual std::vector<std::string> KeysStartingWith(const std::string& prefix) const = 0;
    // The whole store as one JSON object of string to string.
    virtual std::string SerializeData() const = 0;
    // Replaces every entry with those of `json`. A text that is not a JSON object of string to
    // string changes nothing and returns false.
    virtual bool DeSerializeData(const std::string& json) = 0;
    virtual void AddIntToList(const std::string& key, std::int32_t value) = 0;
    virtual std::vector<std::int32_t> GetIntList(const std::string& key) const = 0;
    virtual void RemoveIntFromList(const std::string& key, std::int32_t value) = 0;
};

}  // namespace shell
