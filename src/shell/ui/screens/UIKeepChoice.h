#pragma once

#include <functional>
#include <string>

#include "shell/ui/UIBase.h"

namespace shell {

// Asks which saved game to keep when a log-in finds that this device's and the server's differ;
// the one not kept stays as a backup entry.
class UIKeepChoice : public UIBase {
  public:
    std::string UIPath() const override { return "Portico/UIKeepChoice"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Guide; }
    void BuildView(engine::Object& view) override;

    void Open(std::function<void(bool keepLocal)> answer);
    using UIBase::Open;
    void Answer(bool keepLocal);

    std::function<void(bool)> onAnswer;
};

}  // namespace shell
