/*
 * Connects the player's store to its key-value model. Reading in evens out line ends before
 * parsing, and writing out runs both installed actions around one serialisation.
 */
#include "store/PlayerPerfsDataMgr.h"

#include <string_view>

#include "engine/platform/Log.h"
#include "store/PlayerPrefsMgr.h"
#include "store/StoreConstants.h"

namespace shell {

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, char to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // The sequence must not be empty, or the search would never move on. "a\r\nb" gives a, one
    // line feed and b.
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
        out.append(text, at, hit - at);
        out += to;
        at = hit + from.size();
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

PlayerPerfsDataMgr::PlayerPerfsDataMgr(std::string path) : DataMgrBase(std::move(path)) {
    dataModel = std::make_unique<PlayerPrefsMgr>();
}

bool PlayerPerfsDataMgr::LoadFromJson(const std::string& json) {
    if (json.empty()) {
        engine::Log::Instance().Info(store::kLogEmptyText);
        return false;
    }
    if (!dataModel->DeSerializeData(ReplaceAll(json, store::kReplacedSequence, store::kReplacement))) {
        return false;
    }
    engine::Log::Instance().Info(store::kLogReadIn);
    return true;
}

std::string PlayerPerfsDataMgr::SaveData2Json() {
    if (action) {
        action();
    }
    // Serialising has to come after the action, or the text would miss what the action just put
    // in.
    std::string text = dataModel->SerializeData();
    if (saveLocalAction) {
        saveLocalAction(text);
    }
    return text;
}

}  // namespace shell
