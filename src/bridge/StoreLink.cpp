#include "bridge/StoreLink.h"

#include "engine/platform/Log.h"
#include "game/data/DataManager.h"
#include "store/PlayerPrefsHelper.h"

namespace bridge {

StoreLink::StoreLink(const std::string& text, Persist persist) : persist_(std::move(persist)) {
    readIn_ = store_.LoadFromJson(text);
    store_.SetModleSerializeAction([] {
        if (game::DataManager::Exists()) {
            game::DataManager::Instance().SaveData();
        }
    });
    store_.SetSaveLocalAction([this](const std::string& written) {
        lastText_ = written;
        lastPersisted_ = persist_ ? persist_(written) : false;
        if (!lastPersisted_) {
            engine::Log::Instance().Error("the saved game could not be written to storage");
        }
    });
    shell::PlayerPrefsHelper::InitMgr(store_.dataModel.get());
    game::ShellLink::Install(this);
}

StoreLink::~StoreLink() {
    if (game::ShellLink::Current() == this) {
        game::ShellLink::Install(nullptr);
    }
    if (shell::PlayerPrefsHelper::data() == store_.dataModel.get()) {
        shell::PlayerPrefsHelper::InitMgr(nullptr);
    }
}

void StoreLink::SaveData() {
    store_.SaveData2Json();
}

}  // namespace bridge
