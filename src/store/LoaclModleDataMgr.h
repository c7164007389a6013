#pragma once

#include <functional>
#include <string>

#include "store/DataMgrBase.h"

namespace shell {

// An alternative store with only the serialise action: it writes out and reads in like the
// player's store but hands its text to no one.
class LoaclModleDataMgr : public DataMgrBase {
  public:
    explicit LoaclModleDataMgr(std::string path = {});

    void SetModleSerializeAction(std::function<void()> serialize) { action = std::move(serialize); }
    bool LoadFromJson(const std::string& json) override;
    std::string SaveData2Json() override;

    std::function<void()> action;
};

}  // namespace shell
