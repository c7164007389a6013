#pragma once

#include <functional>
#include <string>

#include "shell/model/PlayerDataModel.h"
#include "shell/ui/UIBase_Size.h"

namespace shell {

// Asked by a sign-up when the game on this device is an account's: does the new account start
// a new game (the default, which keeps this one on this device) or take this game along?
class UINewAccountChoice : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UINewAccountChoice"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Guide; }
    void BuildView(engine::Object& view) override;

    void Open(std::function<void(PlayerDataModel::NewAccountGame)> answer);
    using UIBase::Open;
    void Answer(PlayerDataModel::NewAccountGame game);

    std::function<void(PlayerDataModel::NewAccountGame)> onAnswer;
};

}  // namespace shell
