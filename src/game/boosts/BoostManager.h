#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Countdown.h"
#include "engine/core/Event.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Routine.h"
#include "game/boosts/BoostsConstants.h"
#include "game/boosts/SpriteBoost.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct Boost;
struct BoostData;
struct Configuration;
struct Database;

// The income boost of the played restaurant: the multiplier `totalEffective` from item boosts,
// the ad boost and the boost pack, and the countdown of their time, also across time away.
// The first one made registers itself as `instance`; a later duplicate destroys its object.
class BoostManager : public engine::FirstInstance<BoostManager> {
  public:
    BoostManager();

    bool boosting = false;
    std::int32_t totalRemaining = 0;
    std::int32_t totalEffective = boosts::kNeutralFactor;
    BoostData* boostData = nullptr;
    const Configuration* configuration = nullptr;
    // The saved game whose played restaurant the boosts belong to (its time stamp and the
    // bought packs are read here). Initialize takes it from the data manager when it is unset.
    Database* database = nullptr;

    engine::ui::Picture* boostBorder = nullptr;
    engine::ui::Picture* nextBoostFill = nullptr;
    engine::ui::Picture* currentBoostFill = nullptr;
    std::vector<engine::Object*> boostItem;  // slots; each has an icon picture child
    engine::Object* itemsHeading = nullptr;  // the slots' heading
    std::vector<SpriteBoost> spriteBoost;
    engine::ui::Text* boostDescription = nullptr;
    engine::ui::Text* boostBarText = nullptr;  // on the time bar: the time left and what an ad adds
    engine::ui::Text* inventoryEffective = nullptr;
    engine::ui::Text* inventoryRemaining = nullptr;
    engine::ui::Text* mainScreenEffective = nullptr;
    engine::ui::Text* mainScreenRemaining = nullptr;
    engine::Object* boostVFX = nullptr;
    engine::Object* targetPopup = nullptr;
    engine::Object* enablePanel = nullptr;
    engine::Object* disablePanel = nullptr;
    // Raised with the new multiplier whenever it changes, so that what shows the boosted income
    // follows a boost that starts or ends at once.
    engine::Event<std::int32_t> onTotalEffectiveChange;

    void OnApplicationPause(bool paused) override;

    void Initialize();
    void TotalEffectiveCompute();
    void AddBoostItem(Boost boost);
    void WatchAdBoost();
    void AdBoostPopupDisplay();
    void OfflineTimeCalculate();
    // Starts the countdown of `totalRemaining`: each tick takes a second off, shows the time
    // left, waits, then takes the second off every boost record and recomputes the total.
    engine::RoutineHandle Boosting();
    void ShowPopup(bool value);

    // Whether the saved game owns the boost pack.
    bool PackOwned() const;

  private:
    void RemoveEnded();
    void ShowRemaining();
    void CountBoostsDown();

    engine::Countdown countdown_{*this, engine::Countdown::Decrement::AtStart};
};

}  // namespace game
