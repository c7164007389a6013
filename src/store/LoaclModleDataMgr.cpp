/*
 * Builds a store on the key-value model, running the optional action before each write-out so that
 * state it puts in is part of the returned text.
 */
#include "store/LoaclModleDataMgr.h"

#include "store/PlayerPrefsMgr.h"

namespace shell {

LoaclModleDataMgr::LoaclModleDataMgr(std::string path) : DataMgrBase(std::move(path)) {
    dataModel = std::make_unique<PlayerPrefsMgr>();
}

bool LoaclModleDataMgr::LoadFromJson(const std::string& json) {
    return !json.empty() && dataModel->DeSerializeData(json);
}

std::string LoaclModleDataMgr::SaveData2Json() {
    if (action) {
        action();
    }
    return dataModel->SerializeData();
}

}  // namespace shell
