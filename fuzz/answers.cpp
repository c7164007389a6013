// The game server's answers as the shell reads them, and the saved games they carry: every
// reader takes any text without failing, a record of earlier saves reads back the same once
// written, and a summary of any store text is a summary.

#include <wire/Records.h>

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "shell/model/SaveSummary.h"

namespace {

bool Same(const wire::listsave_Json& a, const wire::listsave_Json& b) {
    if (a.code != b.code || a.msg != b.msg || a.saves.size() != b.saves.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.saves.size(); ++i) {
        const wire::savedetail& x = a.saves[i];
        const wire::savedetail& y = b.saves[i];
        if (x.saveid != y.saveid || x.uptime != y.uptime || x.bytes != y.bytes || x.current != y.current ||
            x.config != y.config) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    (void)wire::Records::ReadLogin(text);
    (void)wire::Records::ReadRegister(text);
    (void)wire::Records::ReadGetCoin(text);
    (void)wire::Records::ReadListCoin(text);
    (void)wire::Records::ReadGetConfig(text);
    (void)wire::Records::ReadShopList(text);
    if (const auto saves = wire::Records::ReadListSave(text)) {
        const std::string written = wire::Records::Write(*saves);
        const auto again = wire::Records::ReadListSave(written);
        fuzz::Check(again && Same(*saves, *again), "a record of earlier saves reads back the same", written);
    }
    const shell::SaveSummary summary = shell::SaveSummary::FromStoreText(text);
    fuzz::Check(summary.floors >= 0 && summary.managers >= 0, "a summary counts nothing below zero", text);
    (void)shell::SaveSummary::CashText(summary.cash);
    (void)shell::SaveSummary::TimeText(summary.lastPlayed);
    return 0;
}
