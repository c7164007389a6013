/*
 * Reads a policy link from PlayerDataModel at the moment of the click and passes it to the
 * platform to open; an empty link makes the click do nothing.
 */
#include "shell/ui/LinkJumpHelper.h"

#include <string>

#include "engine/platform/Platform.h"
#include "shell/model/PlayerDataModel.h"

namespace shell {

namespace {

void OpenLink(const std::string& url) {
    if (!url.empty()) {
        engine::Platform::OpenUrl(url);
    }
}

}  // namespace

void LinkJumpHelper::UserProtocolOnclick() {
    OpenLink(PlayerDataModel::GetInstance().Termsofuse());
}

void LinkJumpHelper::PrivacyPolicyOnclick() {
    OpenLink(PlayerDataModel::GetInstance().Privacypolicy());
}

void LinkJumpHelper::RefundPolicyOnclick() {
    OpenLink(PlayerDataModel::GetInstance().Refundpolicy());
}

}  // namespace shell
