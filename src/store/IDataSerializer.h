#pragma once

#include <string>

namespace shell {

// A store that can be written out as one text and read back from one.
class IDataSerializer {
  public:
    virtual ~IDataSerializer() = default;
    // Returns whether the text was taken.
    virtual bool LoadFromJson(const std::string& json) = 0;
    virtual std::string SaveData2Json() = 0;
};

}  // namespace shell
