#include "shell/model/StoreBackups.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "shell/model/ModelConstants.h"
#include "shell/model/StoreText.h"

namespace shell {

namespace {

using Json = nlohmann::json;

constexpr const char* kMetaSuffix = ".meta";

std::string SlotKey(std::size_t slot) {
    return std::string(model::kBackupKeyPrefix) + std::to_string(slot);
}

}  // namespace

std::vector<StoreBackup> StoreBackups::List() const {
    std::vector<StoreBackup> list;
    if (prefs_ == nullptr) {
        return list;
    }
    for (std::size_t slot = 0; slot < kKept; ++slot) {
        const std::string key = SlotKey(slot);
        const Json meta = Json::parse(prefs_->GetString(key + kMetaSuffix), nullptr, false);
        if (!meta.is_object() || !meta.contains("at") || !meta["at"].is_number_integer() ||
            !prefs_->HasKey(key)) {
            continue;
        }
        StoreBackup backup;
        backup.key = key;
        backup.keptAt = meta["at"].get<std::int64_t>();
        backup.why = meta.contains("why") && meta["why"].is_string() ? meta["why"].get<std::string>() : "";
        backup.text = prefs_->GetString(key);
        list.push_back(std::move(backup));
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const StoreBackup& a, const StoreBackup& b) { return a.keptAt > b.keptAt; });
    return list;
}

bool StoreBackups::Keep(std::string_view storeText, std::string_view why, std::int64_t nowMs) {
    if (prefs_ == nullptr) {
        return false;
    }
    const std::optional<std::string> canonical = StoreText::Canonical(storeText);
    if (canonical && StoreText::Empty(*canonical)) {
        return true;  // nothing to keep
    }
    const std::vector<StoreBackup> kept = List();
    if (!kept.empty() && canonical && StoreText::Canonical(kept.front().text) == canonical) {
        return true;
    }
    // A free slot, else the oldest one.
    std::string key;
    for (std::size_t slot = 0; slot < kKept && key.empty(); ++slot) {
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const StoreBackup& b) { return b.key == SlotKey(slot); })) {
            key = SlotKey(slot);
        }
    }
    if (key.empty()) {
        key = kept.back().key;
    }
    // Never older than the newest kept, so the order stays that of keeping even if the clock
    // went back.
    const std::int64_t at = kept.empty() ? nowMs : std::max(nowMs, kept.front().keptAt + 1);
    // The text as it is, byte for byte; what it is beside it. The text goes first, so a slot
    // whose description could not be written is simply not listed.
    const Json meta = {{"at", at}, {"why", std::string(why)}};
    return prefs_->SetString(key, storeText) &&
           prefs_->SetString(key + kMetaSuffix, meta.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace shell
