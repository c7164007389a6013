#pragma once

#include <string>
#include <vector>

namespace shell {

// A view that a model tells of its changes.
class BaseModelEvent {
  public:
    virtual ~BaseModelEvent() = default;
    virtual void UpdateData(int code) = 0;
    virtual void UpdateData(int code, const std::vector<std::string>& values) = 0;
};

}  // namespace shell
