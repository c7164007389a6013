#pragma once

#include <memory>
#include <string>

#include "store/IData.h"
#include "store/IDataSerializer.h"

namespace shell {

// A persisted store: a key-value model and the operations that write it out and read it in.
// This base writes and reads nothing; the stores derived from it do.
class DataMgrBase : public IDataSerializer {
  public:
    explicit DataMgrBase(std::string path = {}) : filePath(std::move(path)) {}

    bool LoadFromJson(const std::string& /*json*/) override { return false; }
    std::string SaveData2Json() override { return {}; }

    std::string filePath;  // a name for the store; not used for reading or writing
    std::unique_ptr<IData> dataModel;
};

}  // namespace shell
