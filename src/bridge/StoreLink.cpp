/*
 * Ties a player's store to one persist function and makes it the store the game reads and saves
 * through. Construction reads the text, hooks the save action, then binds the store and installs
 * the link; destruction takes back both bindings. The last save's outcome sets or clears the error
 * the player sees.
 */
#include "bridge/StoreLink.h"

#include "engine/platform/Log.h"
#include "store/PlayerPrefsHelper.h"

namespace bridge {

StoreLink::StoreLink(const std::string& text, Persist persist) : persist_(std::move(persist)) {
    readIn_ = store_.LoadFromJson(text);
    store_.SetSaveLocalAction([this](const std::string& written) {
        lastText_ = written;
        std::string error = "there is no storage to write to";
        lastPersisted_ = persist_ ? persist_(written, error) : false;
        if (lastPersisted_) {
            saveError_.clear();
        } else {
            saveError_ = error.empty() ? std::string("the saved game could not be written") : error;
            engine::Log::Instance().Error("the saved game could not be written to storage: " + saveError_);
        }
    });
    shell::PlayerPrefsHelper::InitMgr(store_.dataModel.get());
    game::ShellLink::Install(this);
}

StoreLink::StoreLink(const std::string& text, std::function<bool(const std::string& text)> persist)
    : StoreLink(text, [persist = std::move(persist)](const std::string& written, std::string&) {
          return persist && persist(written);
      }) {}

StoreLink::~StoreLink() {
    // A link built later may have installed itself already, and its binding must survive this
    // one's end.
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
