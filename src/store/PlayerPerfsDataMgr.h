#pragma once

#include <functional>
#include <string>

#include "store/DataMgrBase.h"

namespace shell {

// The store of the player's saved data. Its owner installs two actions: one that puts the
// owner's latest state into the model before each write-out, and one that receives every
// written-out text (to keep it on disk, say).
class PlayerPerfsDataMgr : public DataMgrBase {
  public:
    explicit PlayerPerfsDataMgr(std::string path = {});

    void SetModleSerializeAction(std::function<void()> serialize) { action = std::move(serialize); }
    void SetSaveLocalAction(std::function<void(const std::string&)> saveLocal) {
        saveLocalAction = std::move(saveLocal);
    }

    // Replaces the entries with those of a written-out text. An empty text, or one that is
    // not a JSON object of string to string, leaves the entries as they are and returns false.
    bool LoadFromJson(const std::string& json) override;
    // Runs the serialise action, writes the model out, hands the text to the save-local
    // action and returns it.
    std::string SaveData2Json() override;

    std::function<void()> action;
    std::function<void(const std::string&)> saveLocalAction;
};

}  // namespace shell
