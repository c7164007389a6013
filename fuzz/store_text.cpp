// The store's written-out text as read in at start or from the server: whatever it holds, a
// text that is read in writes out to a text that reads in to the same entries.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "store/PlayerPerfsDataMgr.h"
#include "store/PlayerPrefsMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    shell::PlayerPerfsDataMgr store;
    if (!store.LoadFromJson(fuzz::Text(data, size))) {
        return 0;
    }
    const std::string out = store.SaveData2Json();
    shell::PlayerPerfsDataMgr again;
    fuzz::Check(again.LoadFromJson(out), "a written-out store reads in", out);
    const auto& first = static_cast<const shell::PlayerPrefsMgr&>(*store.dataModel).dic();
    const auto& second = static_cast<const shell::PlayerPrefsMgr&>(*again.dataModel).dic();
    fuzz::Check(first == second, "a written-out store reads in to the same entries", out);
    fuzz::Check(again.SaveData2Json() == out, "writing out twice gives one text", out);
    // The typed readers take any stored text.
    for (const auto& [key, value] : first) {
        (void)store.dataModel->GetIntList(key);
        (void)store.dataModel->GetInt(key, 0);
        (void)store.dataModel->GetFloat(key, 0.0f);
    }
    return 0;
}
