#include <gtest/gtest.h>

#include "api/Api.h"
#include "wire/Wire.h"

namespace server {
namespace {

// The HTTP layer's view of a request comes from the same table that handles it.
TEST(DescribeTest, NamesEveryExchangeAndWhetherItHashes) {
    struct Case {
        std::string_view method;
        std::string_view target;
        std::string_view name;
        bool hashes;
    };
    const Case cases[] = {
        {"POST", wire::kUpload.path, "upload", false},
        {"POST", wire::kLogin.path, "login", true},
        {"POST", wire::kRegister.path, "register", true},
        {"POST", wire::kTopUps.path, "topups", false},
        {"GET", wire::kShopList.path, "shop", false},
        {"HEAD", wire::kConfig.path, "config", false},
        {"POST", wire::kDeleteAccount.path, "delete", true},
        {"GET", "/pay?userid=1&goodsid=2&payment=card", "pay", false},
        {"POST", "/pay/complete", "pay_complete", true},
        {"GET", wire::kHealth.path, "health", false},
        // The wrong method is refused before a hash; an unknown path is "other".
        {"GET", wire::kLogin.path, "login", false},
        {"POST", "/pay/other", "other", false},
        {"POST", "/api/v1/login/", "other", false},
        {"GET", "", "other", false},
    };
    for (const Case& c : cases) {
        RouteInfo info = Api::Describe(c.method, c.target);
        EXPECT_EQ(info.name, c.name) << c.method << " " << c.target;
        EXPECT_EQ(info.hashesPassword, c.hashes) << c.method << " " << c.target;
    }
}

}  // namespace
}  // namespace server
