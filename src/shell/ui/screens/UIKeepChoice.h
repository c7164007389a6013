#pragma once

#include <functional>
#include <string>

#include "shell/model/SaveSummary.h"
#include "shell/ui/SaveCard.h"
#include "shell/ui/UIBase_Size.h"

namespace shell {

// Asks which saved game to keep when a log-in finds that this device's and the server's differ,
// showing both side by side (cash, diamonds, floors, the highest kitchen level, managers, when
// last played). The one not kept stays as a backup the player can bring back.
class UIKeepChoice : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIKeepChoice"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Guide; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    // Shows the two store texts' figures and asks.
    void Open(const std::string& localText, const std::string& serverText,
              std::function<void(bool keepLocal)> answer);
    void Open(std::function<void(bool keepLocal)> answer);
    using UIBase::Open;
    void Answer(bool keepLocal);

    std::function<void(bool)> onAnswer;
    SaveSummary local;
    SaveSummary server;
    SaveCard localCard;
    SaveCard serverCard;
};

}  // namespace shell
