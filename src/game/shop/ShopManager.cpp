#include "game/shop/ShopManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostsConstants.h"
#include "game/chain/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/Database.h"
#include "game/data/Item.h"
#include "game/data/ShellLink.h"
#include "game/presentation/CoinItemPool.h"
#include "game/presentation/Notification.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/presentation/Tracking.h"
#include "game/rules/GameProcess.h"
#include "game/rules/GameUtilities.h"
#include "game/shop/Inventory.h"
#include "game/shop/ShopConstants.h"

namespace game {

namespace {

using Text = GameUtilities::String;

template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

// Asks before spending: `what` is what the diamonds buy, named in the question with its amount.
void Confirm(const std::string& what, std::int32_t price, std::function<void()> done) {
    if (Notification* notice = Notification::instance) {
        notice->ConfirmSpending(std::move(done), std::string(strings::kShopConfirm1) + what +
                                                     std::string(strings::kShopConfirmFor) +
                                                     std::to_string(price) +
                                                     std::string(strings::kShopConfirm2));
    }
}

void Notice(const std::string& text) {
    if (Notification* notice = Notification::instance) {
        notice->Warning(text);
    }
}

}  // namespace

void ShopManager::Start() {
    LoadDefaultPackProductPrice();
    LoadDefaultCoinProductPrice();
    LoadDefaultBoostProductPrice();
    LoadDefaultDiamondProductPrice();
}

bool ShopManager::Owned(const std::string& id) const {
    const std::vector<std::string>& owned = DataManager::Instance().database.nonConsume;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void ShopManager::LoadDefaultPackProductPrice() {
    const std::vector<MoneyOffer> offers =
        ShellLink::Current() != nullptr ? ShellLink::Current()->MoneyOffers() : std::vector<MoneyOffer>{};
    for (PackProduct& pack : packProduct) {
        const auto offer = std::find_if(offers.begin(), offers.end(), [&pack](const MoneyOffer& o) {
            return o.kind == MoneyOffer::Kind::Pack && o.pack == pack.id;
        });
        pack.offer = offer != offers.end() ? *offer : MoneyOffer{};
        // Sold for money only: without the server's entry there is nothing to pay through.
        const bool shown = !Owned(pack.id) && pack.offer.goodsid != 0;
        engine::SetShown(pack.target, shown);
        if (shown) {
            Text::ToText(pack.priceLabel, pack.offer.price);
        }
    }
    RefreshPacks();
}

void ShopManager::LoadDefaultCoinProductPrice() {
    const double instant = GetInstantCash();
    for (const CoinProduct& coin : coinProduct) {
        GameUtilities::Currencies::ToText(coin.valueLabel, instant * coin.value);
        Text::ToText(coin.priceLabel, std::to_string(coin.price));
    }
}

void ShopManager::LoadDefaultBoostProductPrice() {
    for (const BoostProduct& boost : boostProduct) {
        Text::ToText(boost.valueLabel,
                     std::string(strings::kShopBoostPrefix) + GameUtilities::DateTime::Convert(boost.time));
        Text::ToText(boost.priceLabel, std::to_string(boost.price));
    }
}

void ShopManager::LoadDefaultDiamondProductPrice() {
    std::vector<MoneyOffer> offers =
        ShellLink::Current() != nullptr ? ShellLink::Current()->MoneyOffers() : std::vector<MoneyOffer>{};
    std::erase_if(offers, [](const MoneyOffer& o) { return o.kind == MoneyOffer::Kind::Pack; });  // own cards
    for (std::size_t i = 0; i < diamondProduct.size(); ++i) {
        DiamondProduct& card = diamondProduct[i];
        const bool shown = i < offers.size();
        engine::SetShown(card.target, shown);
        if (!shown) {
            card.offer = {};
            continue;
        }
        card.offer = offers[i];
        const bool cash = card.offer.kind == MoneyOffer::Kind::Cash;
        Text::ToText(card.valueLabel,
                     std::string(strings::kShopDiamondPrefix) +
                         (cash ? GameUtilities::Currencies::Convert(static_cast<double>(card.offer.amount))
                               : std::to_string(card.offer.amount)));
        Text::ToText(card.priceLabel, card.offer.price);
        if (card.icon != nullptr) {
            card.icon->sprite = cash ? std::string(shop::kCashSprite) : std::string(shop::kDiamondSprite);
        }
    }
    // A row of cards goes with its last card, so the list has no empty rows.
    for (const DiamondProduct& card : diamondProduct) {
        if (card.target != nullptr && card.target->Parent() != nullptr) {
            engine::Object& row = *card.target->Parent();
            bool any = false;
            for (std::size_t i = 0; i < row.ChildCount(); ++i) {
                any = any || row.Child(i).activeSelf();
            }
            row.SetActive(any);
        }
    }
    engine::SetShown(moneyNotice, offers.empty());
    FitList();
}

double ShopManager::GetInstantCash() const {
    const Database& database = DataManager::Instance().database;
    const double idle = database.restaurant.empty() ? 0.0 : database.played().idleCash;
    return GameProcess::Instance().GetInstantCash(idle) * shop::kInstantCashMultiplier;
}

void ShopManager::RefreshPacks() {
    // The heading goes when no pack card is left: every pack owned, or none on the server's list.
    // A list of bought packs that holds other ids, or one id twice, does not hide a pack still
    // for sale.
    const bool anyShown =
        std::any_of(packProduct.begin(), packProduct.end(),
                    [this](const PackProduct& pack) { return !Owned(pack.id) && pack.offer.goodsid != 0; });
    engine::SetShown(packHeader, anyShown);
    FitList();
}

void ShopManager::FitList() {
    if (shopRectransform == nullptr || shopScroll == nullptr) {
        return;
    }
    if (auto* column = shopRectransform->GetComponent<engine::ui::LayoutGroup>()) {
        column->Arrange();
        shopScroll->contentHeight = column->ContentLength();
        shopScroll->ScrollTo(shopScroll->offset());
    }
}

void ShopManager::BuyPack(int index) {
    const PackProduct* pack = At(packProduct, index);
    // An owned pack's card is hidden; a pack the server does not sell cannot be paid for.
    if (pack == nullptr || Owned(pack->id) || pack->offer.goodsid == 0) {
        return;
    }
    // Paid for with money, as the money cards are: the pack arrives as a top-up once the
    // payment is complete, and is granted then.
    if (ShellLink* link = ShellLink::Current()) {
        link->BuyWithMoney(pack->offer.goodsid);
    }
    Tracking::IAP(pack->id);
}

std::int32_t ShopManager::Diamonds() const {
    return DataManager::Instance().database.diamond;
}

bool ShopManager::CanPay(std::int32_t price) const {
    return Diamonds() >= price;
}

void ShopManager::NotEnoughDiamonds() const {
    Notice(std::string(strings::kNotEnoughDiamonds));
    SoundManager::Instance().Play(sounds::kWarning);
}

void ShopManager::BuyCoin(int index) {
    const CoinProduct* coin = At(coinProduct, index);
    if (coin == nullptr || gameManager == nullptr) {
        return;
    }
    if (!CanPay(coin->price)) {
        NotEnoughDiamonds();
        return;
    }
    const CoinProduct product = *coin;
    const double asked = GetInstantCash() * product.value;
    const std::string what = std::string(strings::kCashSign) + GameUtilities::Currencies::Convert(asked) +
                             std::string(strings::kShopCoinWhat);
    Confirm(what, product.price, [this, product, asked] {
        // The diamonds may have gone while the question was open: they are counted again.
        if (!CanPay(product.price)) {
            NotEnoughDiamonds();
            return;
        }
        gameManager->SetDiamond(-product.price);
        // The amount follows the idle income at the moment of paying, and is never less than
        // the question named.
        const double amount = std::max(asked, GetInstantCash() * product.value);
        if (coinItemPool != nullptr && coinTargetLabel != nullptr) {
            // The coins fly to the shop's own cash figure, over the open shop.
            if (coinItemPool->coinParent != nullptr) {
                coinItemPool->coinParent->SetSiblingIndex(std::numeric_limits<int>::max());
            }
            coinItemPool->Pool(*coinTargetLabel, amount);
        } else {
            gameManager->SetCash(amount);
        }
        SoundManager::Instance().Play(sounds::kUpgrade);
    });
}

void ShopManager::BuyBoost(int index) {
    const BoostProduct* boost = At(boostProduct, index);
    if (boost == nullptr || gameManager == nullptr) {
        return;
    }
    if (!CanPay(boost->price)) {
        NotEnoughDiamonds();
        return;
    }
    const BoostProduct product = *boost;
    std::string what(strings::kShopBoostWhat1);
    what += std::to_string(product.value);
    what += strings::kShopBoostWhat2;
    GameUtilities::DateTime::Append(product.time, what);
    what += strings::kShopBoostWhat3;
    Confirm(what, product.price, [this, product] {
        if (!CanPay(product.price)) {
            NotEnoughDiamonds();
            return;
        }
        gameManager->SetDiamond(-product.price);
        Inventory::Instance().Add(Item{product.time, product.value, shop::kItemsPerPurchase});
        SoundManager::Instance().Play(sounds::kUpgrade);
        Notice(std::string(strings::kShopBoostNotice));
    });
}

void ShopManager::BuyDiamond(int index) {
    const DiamondProduct* diamond = At(diamondProduct, index);
    if (diamond == nullptr || diamond->offer.goodsid == 0) {
        return;
    }
    // Paid for with money: the shell takes the player to the log-in if needed, then to the
    // payment; the diamonds or cash arrive only once the payment is complete.
    if (ShellLink* link = ShellLink::Current()) {
        link->BuyWithMoney(diamond->offer.goodsid);
    }
    Tracking::IAP(std::to_string(diamond->offer.goodsid));
}

void ShopManager::ShowPopup(bool value) {
    if (value) {
        SoundManager::Instance().Play(sounds::kPanelOpen);
        // The cash products follow the idle income, which may have grown since the last look.
        LoadDefaultCoinProductPrice();
        LoadDefaultPackProductPrice();
        LoadDefaultDiamondProductPrice();
        engine::SetShown(targetPopup, true);
        // The server's list may have changed since the last look.
        if (ShellLink* link = ShellLink::Current()) {
            link->RefreshShop([this, alive = std::weak_ptr<int>(life_)] {
                if (!alive.expired()) {
                    LoadDefaultPackProductPrice();
                    LoadDefaultDiamondProductPrice();
                }
            });
        }
    } else {
        engine::SetShown(targetPopup, false);
        ShellLink::RequestSave();
    }
}

float ShopManager::SectionTop(const engine::Object& section) const {
    // Both positions are within the content, whose top edge stands at the viewport's top when
    // the list is not scrolled.
    const engine::Transform& content = shopRectransform->transform();
    const engine::Transform& at = section.transform();
    return (at.localPosition.y - at.size.y * 0.5f) - (-content.size.y * 0.5f) - shop::kSectionOffset;
}

void ShopManager::MoveToBoth(const engine::Object& section) {
    if (shopRectransform == nullptr || shopScroll == nullptr) {
        return;
    }
    shopScroll->ScrollTo(SectionTop(section));
    // A section near the end of the list may not reach the top: its tab stays selected while
    // the list stays where the tab took it.
    pressedTab_ = -1;
    for (std::size_t i = 0; i < sectionTabs.size(); ++i) {
        if (sectionTabs[i].section == &section) {
            pressedTab_ = static_cast<int>(i);
        }
    }
    pressedOffset_ = shopScroll->offset();
}

int ShopManager::SelectedTab() const {
    if (shopRectransform == nullptr || shopScroll == nullptr) {
        return -1;
    }
    const float offset = shopScroll->offset();
    if (pressedTab_ >= 0 && offset == pressedOffset_) {
        return pressedTab_;
    }
    // Otherwise the last shown section whose top the list has reached (half a line of give, so
    // a list scrolled by hand to just short of a heading already counts it).
    int selected = -1;
    for (std::size_t i = 0; i < sectionTabs.size(); ++i) {
        const engine::Object* section = sectionTabs[i].section;
        if (section == nullptr || !section->activeSelf()) {
            continue;
        }
        if (selected < 0 || SectionTop(*section) <= offset + shop::kTabGive) {
            selected = static_cast<int>(i);
        }
    }
    return selected;
}

void ShopManager::Update() {
    if (targetPopup == nullptr || !targetPopup->activeSelf() || sectionTabs.empty()) {
        return;
    }
    const int selected = SelectedTab();
    for (std::size_t i = 0; i < sectionTabs.size(); ++i) {
        engine::SetShown(sectionTabs[i].mark, static_cast<int>(i) == selected);
    }
}

}  // namespace game
