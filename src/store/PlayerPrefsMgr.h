#pragma once

#include <map>

#include "store/IData.h"

namespace shell {

// The key-value model over one dictionary of text entries, kept in key order.
class PlayerPrefsMgr final : public IData {
  public:
    void SetObject(const std::string& key, std::string value) override;
    std::optional<std::string> GetObject(const std::string& key) const override;
    void SetInt(const std::string& name, std::int32_t value) override;
    // A stored text that is not a whole 32-bit integer gives the default.
    std::int32_t GetInt(const std::string& name, std::int32_t defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    // A stored text that is not a number gives the default.
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetString(const std::string& key, std::string value) override;
    void SetString(const std::string& key, std::string value, std::string quoted) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> KeysStartingWith(const std::string& prefix) const override;
    std::string SerializeData() const override;
    bool DeSerializeData(const std::string& json) override;
    void AddIntToList(const std::string& key, std::int32_t value) override;
    // Parts of the stored text that are not numbers are passed over.
    std::vector<std::int32_t> GetIntList(const std::string& key) const override;
    void RemoveIntFromList(const std::string& key, std::int32_t value) override;

    const std::map<std::string, std::string, std::less<>>& dic() const { return dic_; }

  private:
    // An entry's text in the written-out store, `"key":` and `"value"`, and whether it is that
    // of the entry's value now: setting a value other than the entry's makes it out of date. A
    // write-out copies the text of every entry whose text is current, and writes only the
    // others again.
    struct Member {
        std::string key;
        std::string quoted;
        bool current = false;
    };
    static void WriteKey(Member& member, const std::string& key);

    std::map<std::string, std::string, std::less<>> dic_;
    mutable std::map<std::string, Member, std::less<>> members_;
};

}  // namespace shell
