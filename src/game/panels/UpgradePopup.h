#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/data/Enumerations.h"
#include "game/panels/UpgradePanel.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The shape the three upgrade panels share: the widgets every panel has, the chosen purchase
// size, and the operations of the panel (showing and refreshing, choosing the step, buying,
// closing, the cash-change handler). A station's panel adds its value rows and its station,
// and says which rows it shows (`Rows`) and what the rules see of its station (`Station`).
class UpgradePopup : public engine::Behaviour {
  public:
    engine::Object* popup = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* currentLevel = nullptr;
    engine::ui::Text* nextLevel = nullptr;
    engine::ui::Text* currentTotal = nullptr;
    engine::ui::Text* nextTotal = nullptr;
    engine::ui::Text* currentSpeed = nullptr;
    engine::ui::Text* nextSpeed = nullptr;
    engine::ui::Picture* currentLevelFill = nullptr;
    engine::ui::Picture* nextLevelFill = nullptr;
    engine::ui::Text* bonusDiamond = nullptr;
    engine::ui::Text* levelNumber = nullptr;
    engine::ui::Text* upgradePrice = nullptr;
    engine::ui::Picture* upgradeButton = nullptr;
    std::string enableSprite;
    std::string disableSprite;
    engine::Object* handle = nullptr;
    std::vector<engine::Object*> selection;
    int upgradeStep;  // 0: as many levels as the cash pays for

    void Start() override;

    // Fills the panel for its station and shows it; showing a shown panel plays no sound.
    void Show();
    void SelectUpgradeStep(int value);
    void Upgrade();
    void Close();
    bool IsMaxLevel() const;
    void OnCashChange(double cash);

  protected:
    // `titlePrefix` heads the panel before the level; `trackPosition` names it to analytics.
    UpgradePopup(std::string_view titlePrefix, std::string_view trackPosition);

    // Whether the panel has a station to show.
    virtual bool HasStation() const = 0;
    // The station as the rules see it; empty (no level) without a station.
    virtual UpgradePanel::Station Station() const = 0;
    // The value rows, in the order of the station's values.
    virtual std::vector<UpgradePanel::Row> Rows() = 0;
    // Closing forgets the station when the panel is given one each time it is shown.
    virtual void ForgetStation() {}

  private:
    void ButtonPicture(bool available);
    // A text as last composed for a row of a station, with the figures (as their bits), form and
    // notation it was composed from: a redraw from the same ones writes it again as it was.
    // Kept for each station the panel has shown (known by its saved level), so that a station
    // shown again at the level it was left at finds its texts.
    struct Composed {
        bool known = false;
        std::uint64_t from = 0;
        std::uint64_t to = 0;  // the figure after the purchase, for an increase
        UpgradePanel::Form form = UpgradePanel::Form::Short;
        Notation notation = Notation::Short;
        std::string text;
        bool Holds(std::uint64_t f, std::uint64_t t, UpgradePanel::Form fo, Notation n) const {
            return known && from == f && to == t && form == fo && notation == n;
        }
    };
    struct RowTexts {
        Composed current;
        Composed increase;
    };
    struct StationTexts {
        const std::int32_t* level = nullptr;
        std::vector<RowTexts> rows;
    };
    // The text `make` composes from the figures `now` and `after`, `form` and `notation`: the one
    // `kept` holds while those are the ones it was composed from.
    template <class Make>
    static const std::string& Compose(Composed& kept, double now, double after, UpgradePanel::Form form,
                                      Notation notation, const Make& make);

    // The rows' texts of the station whose saved level is `level`.
    std::vector<RowTexts>& TextsOf(const std::int32_t* level);
    std::vector<StationTexts> stationTexts_;

    std::string_view titlePrefix_;
    std::string_view trackPosition_;
    bool redrawnOnCashChange_ = false;  // a purchase's cash change has drawn the panel afresh
};

}  // namespace game
