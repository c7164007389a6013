#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class IData;

// The one way the game and the shell reach the key-value store of saved data. It forwards to
// the model bound with InitMgr; before a model is bound, reads give their defaults and writes
// are dropped with a warning.
class PlayerPrefsHelper {
  public:
    static void InitMgr(IData* data);
    static IData* data() { return data_; }

    static void SetObject(const std::string& key, std::string value);
    static std::optional<std::string> GetObject(const std::string& key);
    static void SetInt(const std::string& name, std::int32_t value);
    static std::int32_t GetInt(const std::string& name, std::int32_t defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetString(const std::string& key, std::string value);
    static void SetString(const std::string& key, std::string value, std::string quoted);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool HasKey(const std::string& key);
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);
    static void AddIntToList(const std::string& key, std::int32_t value);
    static std::vector<std::int32_t> GetIntList(const std::string& key);
    static void RemoveIntFromList(const std::string& key, std::int32_t value);
    // Writing out is the owner's business (its save-local action or upload); this does nothing.
    static void Save() {}

  private:
    static IData* Bound(bool writing);
    static inline IData* data_ = nullptr;
};

}  // namespace shell
