#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace game {
enum class AdReward : std::int32_t;
enum class Location : std::int32_t;
class KitchenController;
class ManagerController;
struct GameScene;
}  // namespace game

namespace sim {

// A greedy player for balance runs. It looks at the game's state and acts only through the
// real buttons: it taps idle stations that have no manager, buys floors, starts, shortens and
// dismisses barriers, hires and seats managers, activates their skills, and buys the upgrade
// that raises income most per unit of cash. Income is weighed by the stations' steady rates,
// every cook and waiter counted, not by the idle income's figures, which count one of each:
// by those a level that adds a cook is worth no more than any other, and the bot saved past
// such levels for the next floor.
class Bot {
  public:
    explicit Bot(game::GameScene& scene) : g_(scene) {}

    // One look at the game; the play loop calls it every few frames.
    void Act(double now);

    // When things first happened, in simulated seconds (negative: not yet).
    struct Timeline {
        double firstFloor = -1;
        double firstManager = -1;
        double firstBarrierReached = -1;
        double firstBarrierOpened = -1;
        std::vector<double> purchases;  // the time of every purchase
        // The shop: products bought with diamonds, and boost items used.
        int shopPurchases = 0;
        int itemsUsed = 0;
    };
    const Timeline& timeline() const { return timeline_; }
    // The longest time between two purchases (or from the start to the first, or from the last
    // to `until`) up to `until`, and when it began.
    struct Wait {
        double from = 0;
        double length = 0;
    };
    Wait LongestWait(double until) const;
    int managers() const;

  private:
    // A purchase the bot could make, and what it brings per unit of cash.
    struct Choice {
        enum class Kind { None, Floor, Hire, Upgrade } kind = Kind::None;
        engine::Object* station = nullptr;  // the station's object, for its buttons
        double price = 0;
        double value = -1;  // income gained per unit of cash
    };

    bool Press(engine::Object* under, std::string_view name);
    // Whether every station, the restaurant and the elevator included, has its manager.
    bool AllManaged() const;
    // Brings allManaged_ up to date unless nothing that could change it has happened since it
    // was found.
    void LookForUnmanaged();
    void Bought(double now);
    void TapIdleStations();
    void ActivateSkills();
    void SeatRosterManagers(double now);
    void HandleBarrier(double now);
    // Spends diamonds in the shop on what earns most cash per diamond, and uses every owned
    // boost item at once.
    void ShopAndUseItems();
    // The best product's card (its kind and its place among its kind's cards) and its price,
    // saved up for: a player who spends each diamond at once never reaches the better offers.
    struct ShopPick {
        const char* kind = nullptr;
        int card = 0;
        std::int32_t price = 0;
    };
    // What each product earns per diamond: cash products their amount; a boost item the income
    // it adds over its time, on top of the boosts already running (item strengths add up).
    ShopPick WeighOffers(double idle, std::int64_t items, std::int32_t totalEffective) const;
    void UseItems();
    Choice BestChoice();
    // The best upgrade or new floor, whatever the cash.
    Choice BestUpgrade();
    // Whether what BestUpgrade reads is as it was at the last look; keeps it for the next.
    bool SameLook();
    void Buy(const Choice& choice, double now);
    // The chain's idle throughput with kitchen `index`'s figure replaced by `figure`, its
    // later stages giving `later`; `total` is the kitchens' sum as they are.
    // Adds the floors in the order BestChoice's running sum does, so the figure is the same
    // to the last bit whichever way it is found.
    double KitchenThroughputWith(std::size_t index, double figure, double total, double later) const;

    // Adverts and rewards: the bot watches every advert that is due, as a keen player would.
    // Returns true while an advert plays, when the bot does nothing else.
    bool HandleAdvert();
    bool AdDue(game::AdReward reward) const;
    void CollectOffline();
    void ClaimDiamonds();
    void WatchAdBoost();
    // Seats a free manager on a station without one while the free hire is due.
    void FreeHire(double now);

    // What one more level of a station brings and costs. The rules read only their arguments
    // and the tuning, so the figures are worked out again only when the level or the way the
    // station walks or rides changes, not at every look.
    struct NextLevel {
        std::int32_t level = -1;  // the level the figures start from
        float distance = -1.0f;   // the walk or ride they count
        double figure = 0;        // the station's figure at `level`
        double next = 0;          // its figure at level + 1
        double price = 0;         // the price of level + 1
        bool Holds(std::int32_t l, float d) const { return level == l && distance == d; }
    };
    const NextLevel& KitchenNext(std::size_t index);
    const NextLevel& ElevatorNext(float distance);
    const NextLevel& RestaurantNext();
    // The figure and price of the floor after the last one, and a manager's price by station.
    const NextLevel& NewFloor(std::int32_t floors);
    double ManagerPrice(std::int32_t count, game::Location where);

    game::GameScene& g_;
    Timeline timeline_;
    std::uint64_t presses_ = 0;  // buttons pressed so far
    std::uint64_t looks_ = 0;    // calls of Act so far
    // When allManaged_ was found: the presses, the floors and the look then.
    struct Found {
        std::uint64_t presses = 0;
        std::size_t floors = 0;
        std::uint64_t look = 0;
    };
    Found managed_;
    bool allManaged_ = false;
    // A station's manager slot and its skill button: the kitchens in order, then the elevator
    // and the restaurant.
    struct Skill {
        game::ManagerController* slot = nullptr;
        engine::Object* button = nullptr;
    };
    std::vector<Skill> skills_;
    // What the weighing of the shop's offers read at the last weighing: the idle income (as its
    // bits), the boost items running and the boosts' total strength.
    struct ShopLook {
        std::uint64_t idle = 0;
        std::int64_t items = 0;
        std::int32_t totalEffective = 0;
        bool operator==(const ShopLook&) const = default;
    };
    ShopLook shopLook_;
    ShopPick shopPick_;
    bool shopKnown_ = false;
    std::vector<NextLevel> kitchenNext_;
    std::vector<double> kitchenSums_;  // the kitchens' running sum, from 0, at the last look
    NextLevel elevatorNext_;
    NextLevel restaurantNext_;
    NextLevel newFloor_;  // `level` holds the number of floors
    struct Hire {
        std::int32_t count = -1;
        double price = 0;
    };
    std::array<Hire, 3> hirePrice_{};  // by station kind

    // What the choice among upgrades and floors reads of the game, beside the tuning: each
    // floor's level, walk and figure, the other stations' levels and the restaurant's figure,
    // the kitchen managers hired so far (a new floor's manager's price) and the barrier's state.
    // Figures are kept as their bits, so that a look is the same only when they are.
    struct Look {
        struct Kitchen {
            const game::KitchenController* kitchen = nullptr;
            std::int32_t level = 0;
            std::int32_t floor = 0;
            std::uint32_t distance = 0;
            std::uint64_t figure = 0;
            bool operator==(const Kitchen&) const = default;
        };
        struct Others {
            std::int32_t elevatorLevel = 0;
            std::int32_t restaurantLevel = 0;
            std::uint64_t restaurant = 0;
            std::int32_t recruitment = 0;
            bool barrierEnabled = false;
            bool barrierLocked = false;
            bool operator==(const Others&) const = default;
        };
        std::vector<Kitchen> kitchens;
        Others others;
    };
    static Look::Kitchen KitchenLook(const game::KitchenController& k);
    Look look_;                      // at the last look
    std::uint64_t lookPresses_ = 0;  // presses_ at the last look
    bool lookKnown_ = false;
    Choice upgradeChoice_;  // BestUpgrade at the last look
};

}  // namespace sim
