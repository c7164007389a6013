#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/model/PlayerDataModel.h"
#include "shell/ui/UIBase_Size.h"
#include "shell/ui/screens/UIEarlierSavesLayout.h"

namespace engine::ui {
class Text;
}

namespace shell {

// "Earlier saved games": the account's last uploads on the server and the games this device
// kept aside, newest first, each with its figures; "Bring back" puts one in place of the game
// being played, which is kept aside in its turn, so no choice ever loses a game.
class UIEarlierSaves : public UIBase_Size {
  public:
    std::string UIPath() const override { return "Portico/UIEarlierSaves"; }
    shell::UILayer UILayer() const override { return shell::UILayer::Top; }
    void BuildView(engine::Object& view) override;
    void OnShow() override;

    // Brings back the listed game at `index` (of `saves`).
    void BringBack(std::size_t index);
    void ShowPage(std::size_t first);
    // "2027-01-04 11:47" in UTC for a time in ms since the Unix epoch.
    static std::string WhenText(std::int64_t ms);

    std::vector<PlayerDataModel::EarlierSave> saves;
    std::size_t firstShown = 0;
    bool loading = false;
    std::string notice;  // said on the state line in place of the list's own word

  private:
    // Gathers the list again and shows its first page.
    void Refresh();
    struct Row {
        engine::Object* root = nullptr;
        engine::ui::Text* where = nullptr;
        engine::ui::Text* why = nullptr;
        engine::ui::Text* figures = nullptr;
        engine::Object* bringBack = nullptr;
    };
    std::array<Row, layout::earlier::kRowsPerPage> rows_{};
    engine::ui::Text* state_ = nullptr;
    engine::Object* newer_ = nullptr;
    engine::Object* older_ = nullptr;
    std::uint64_t generation_ = 0;  // an answer for an earlier opening is dropped
};

}  // namespace shell
