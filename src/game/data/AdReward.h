#pragma once

#include <cstdint>

namespace game {

// The rewards that the player earns by watching an advert. Each has its own cooldown and
// daily cap in the configuration and its own record in the saved game.
enum class AdReward : std::int32_t {
    IncomeBoost,    // the timed income boost of the boost panel
    FreeHire,       // a manager without the lowest grade, for no cash
    BarrierCut,     // time off the barrier's works
    Diamonds,       // the diamonds of the reward-ad series
    FullSale,       // a manager sold for the full hire price
    OfflineDouble,  // the offline earnings doubled
};

inline constexpr std::int32_t kAdRewardCount = 6;

// The rewards' names in the configuration and in the saved advert records, in the order above.
inline constexpr const char* kAdRewardNames[kAdRewardCount] = {"incomeBoost", "freeHire", "barrierCut",
                                                               "diamonds",    "fullSale", "offlineDouble"};

// The member of `record` that belongs to `reward`: the advert settings of the configuration and
// the saved watch records name one member per reward alike.
template <typename Record>
auto& ForReward(Record& record, AdReward reward) {
    switch (reward) {
        case AdReward::IncomeBoost:
            return record.incomeBoost;
        case AdReward::FreeHire:
            return record.freeHire;
        case AdReward::BarrierCut:
            return record.barrierCut;
        case AdReward::Diamonds:
            return record.diamonds;
        case AdReward::FullSale:
            return record.fullSale;
        case AdReward::OfflineDouble:
            return record.offlineDouble;
    }
    return record.incomeBoost;
}

}  // namespace game
