#pragma once

#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "game/data/Enumerations.h"
#include "game/data/RecordList.h"

namespace engine {
class Object;
namespace ui {
class Picture;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ElevatorController;
class KitchenController;
class ManagerController;
class ManagerItem;
class RestaurantController;
class SellManagerPopup;
struct ManagerProfile;
struct Restaurant;

// The manager panel of one station: hire (for cash, or the special hire without a junior),
// assign and unassign, activate, and sell managers of the roster.
class ManagerPopup : public engine::Singleton<ManagerPopup> {
  public:
    std::string enableSprite;
    std::string disableSprite;
    engine::ui::Text* managerPriceText = nullptr;
    engine::ui::Text* titleText = nullptr;  // whose managers the panel shows
    engine::ui::Picture* hireManagerButton = nullptr;
    engine::Object* targetPopup = nullptr;
    engine::Template managerItem;
    engine::Object* hireSpecialButton = nullptr;
    engine::Object* assignContent = nullptr;
    engine::Object* unassignContent = nullptr;
    engine::ui::ScrollView* rosterScroll = nullptr;  // the viewport onto unassignContent
    SellManagerPopup* sellManager = nullptr;
    engine::Object* tutorial_6 = nullptr;
    // The hire hint's text and arrow: the arrow shows only while the hire is affordable.
    engine::ui::Text* tutorial_6Text = nullptr;
    engine::Object* tutorial_6Arrow = nullptr;

    int targetRestaurant = 0;
    KitchenController* kitchen = nullptr;
    ElevatorController* elevator = nullptr;
    RestaurantController* restaurant = nullptr;
    RecordList<ManagerProfile>* profile = nullptr;
    std::vector<engine::Object*> profileItem;

    void Start() override;

    void Show(KitchenController& station);
    void Show(ElevatorController& station);
    void Show(RestaurantController& station);
    void Close();
    void HireManager(bool value);  // true: the special hire
    void HireManagerApply(bool noJunior);
    void Assign(ManagerProfile& targetProfile);
    void Unassign(ManagerProfile& targetProfile);
    void SellConfirm(ManagerProfile& targetProfile, engine::Object& tag);
    void OnCashChange(double cash);
    // Makes the roster scroll over its entries, from its start.
    void FitRoster();
    void CreateProfileItem(engine::Object& parent, ManagerProfile& shown);

    // The slot of the station shown, or null while the panel is closed.
    ManagerController* ShownSlot() const;

  private:
    // Takes the played restaurant's manager list from the saved game, if not taken yet.
    void Bind();
    Restaurant& Played() const;
    bool StationShown() const;
    Location ShownLocation() const;
    std::int32_t& Recruitment(Location location) const;
    double HirePrice() const;
    void DrawPrice(double price, double cash);
    void ShowTutorialHint();
    void ShowStation(ManagerController* slot, Location location);
    void ReleaseEntries();
    ManagerItem* AssignedEntry() const;
    void SellApply(ManagerProfile& targetProfile, engine::Object& tag, bool full);
};

}  // namespace game
