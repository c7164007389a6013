#pragma once

namespace game {

class AdService;
class GetFreeCoin;
class OfflinePopup;
struct Configuration;
struct GameScene;

// Builds the rewarded advert, the offline earnings panel and the main screen's diamond reward
// buttons, and puts every button of the scene that grants a reward for an advert behind the
// advert: the boost panel's ad boost, the free hire, the barrier's speed-up and the full sale
// of a manager. Each such button shows its reward's status line under it.
class RewardBuilder {
  public:
    struct Parts {
        AdService* adService = nullptr;
        OfflinePopup* offlinePopup = nullptr;
        GetFreeCoin* freeCoin = nullptr;
    };
    // Runs once the rest of the scene is built: it wires into the parts made before it.
    static Parts Build(GameScene& scene, const Configuration& config);
};

}  // namespace game
