#include "game/shop/PurchaseCredit.h"

#include "game/chain/GameManager.h"
#include "game/presentation/Notification.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/Strings.h"
#include "game/rules/GameUtilities.h"

namespace game {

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
