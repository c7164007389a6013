/*
 * Turns a completed payment into credited goods and the sentence that announces them. Both paths
 * build the text first and take an empty one as the sign that there is nothing to pay; they then
 * need a live GameManager, change the balances or the saved pack list, and finish with a notice
 * and a sound. Pay credits again on each call, while PayPacks leaves an owned pack as it is.
 */
#include "game/shop/PurchaseCredit.h"

#include <algorithm>

#include "engine/core/App.h"
#include "game/boosts/BoostManager.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/ShopCatalog.h"
#include "game/presentation/Notification.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"
#include "game/shop/ShopManager.h"

namespace game {

namespace {

// An empty name marks an id as unknown; KnownPacks filters by it, so a new pack needs an entry
// here before it can be granted.
std::string_view PackName(std::string_view id) {
    if (id == ShopCatalog::kIncomePackId) {
        return strings::kShopIncomePackName;
    }
    if (id == ShopCatalog::kOfflinePackId) {
        return strings::kShopOfflinePackName;
    }
    return {};
}

}  // namespace

std::vector<std::string> PurchaseCredit::KnownPacks(const std::vector<std::string>& ids) {
    std::vector<std::string> known;
    for (const std::string& id : ids) {
        if (!PackName(id).empty() && std::find(known.begin(), known.end(), id) == known.end()) {
            known.push_back(id);
        }
    }
    return known;
}

std::string PurchaseCredit::PacksText(const std::vector<std::string>& ids) {
    std::string names;
    for (const std::string& id : KnownPacks(ids)) {
        // The joiner goes before the second and later names only.
        names += (names.empty() ? "" : std::string(strings::kCreditAnd)) + std::string(PackName(id));
    }
    return names.empty() ? std::string() : std::string(strings::kCreditPacks) + names;
}

std::string PurchaseCredit::PayPacks(const std::vector<std::string>& ids, bool tell) {
    const std::string text = PacksText(ids);
    if (text.empty() || !GameManager::Exists() || !DataManager::Exists()) {
        return {};
    }
    std::vector<std::string>& owned = DataManager::Instance().database.nonConsume;
    for (const std::string& id : KnownPacks(ids)) {
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
            owned.push_back(id);
        }
    }
    // The income pack's factor applies at once; the offline pack is read where it pays.
    if (BoostManager* boosts = BoostManager::instance) {
        boosts->TotalEffectiveCompute();
    }
    if (engine::App* app = engine::App::TryCurrent()) {
        // The saved list already holds the packs here, so the reload finds them owned and hides
        // their cards.
        if (ShopManager* shop = app->FindObjectOfType<ShopManager>()) {
            shop->LoadDefaultPackProductPrice();
        }
    }
    // The packs are granted by now: with `tell` false the empty result does not mean that nothing
    // was paid.
    if (!tell) {
        return {};
    }
    if (Notification* notice = Notification::instance) {
        notice->Warning(text);
    }
    SoundManager::Instance().Play(sounds::kUpgrade);
    return text;
}

std::string PurchaseCredit::Text(std::int32_t diamonds, double cash) {
    std::string text;
    if (diamonds > 0) {
        text = std::string(strings::kCreditPlus) + std::to_string(diamonds) +
               std::string(strings::kCreditDiamonds);
    }
    if (cash > 0.0) {
        if (!text.empty()) {
            text += strings::kCreditAnd;
        }
        text += std::string(strings::kCreditPlus) + GameUtilities::Currencies::Convert(cash) +
                std::string(strings::kCreditCash);
    }
    return text;
}

std::string PurchaseCredit::Pay(std::int32_t diamonds, double cash) {
    const std::string text = Text(diamonds, cash);
    if (text.empty() || !GameManager::Exists()) {
        return {};
    }
    GameManager& game = GameManager::Instance();
    // SetDiamond and SetCash take a change, not a new balance (the shop passes a negative price to
    // spend). With Pay(300, -5.0) the text is not empty, so these checks are what keeps the -5.0
    // from being applied.
    if (diamonds > 0) {
        game.SetDiamond(diamonds);
    }
    if (cash > 0.0) {
        game.SetCash(cash);
    }
    if (Notification* notice = Notification::instance) {
        notice->Warning(text);
    }
    SoundManager::Instance().Play(sounds::kUpgrade);
    return text;
}

}  // namespace game
