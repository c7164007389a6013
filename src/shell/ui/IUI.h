/*
 * The interface through which screens are opened, updated, closed and destroyed without knowing
 * their class; UIBase implements it except for the path and the layer.
 */
#pragma once

#include <string>

#include "shell/ui/UILayer.h"

namespace shell {

// A shell screen.
class IUI {
  public:
    virtual ~IUI() = default;
    virtual void Open() = 0;
    virtual void OnInit() = 0;
    virtual void Show() = 0;
    virtual void OnUpdate() = 0;
    virtual void Close() = 0;
    virtual void Destroy() = 0;
    virtual bool IsInit() const = 0;
    virtual bool IsShow() const = 0;
    virtual void SetShow(bool value) = 0;
    virtual bool IsUpdate() const = 0;
    virtual void SetUpdate(bool value) = 0;
    virtual std::string UIPath() const = 0;
    // The return type is qualified because this method's name hides the type inside the class.
    virtual shell::UILayer UILayer() const = 0;
};

}  // namespace shell
