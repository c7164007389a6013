#pragma once

namespace shell {

// Opens the policy links of the server configuration in the desktop's browser, when set.
class LinkJumpHelper {
  public:
    static void UserProtocolOnclick();
    static void PrivacyPolicyOnclick();
    static void RefundPolicyOnclick();
};

}  // namespace shell
