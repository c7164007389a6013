// The one table of what a player can read about the game server: every result code and every
// failure kind is a full sentence, and the password rule is the server's.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <wire/Wire.h>

#include "shell/net/ServerMessages.h"

namespace shell {
namespace {

// A capitalised text that ends with a full stop, and not a fragment of a server's answer.
void ExpectSentence(std::string_view text, const std::string& what) {
    ASSERT_GT(text.size(), 3U) << what;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << what << ": " << text;
    EXPECT_EQ(text.back(), '.') << what << ": " << text;
}

TEST(ServerMessagesTest, EveryCodeAndEveryFailureIsAFullSentence) {
    for (const int code : ServerMessages::Codes()) {
        ExpectSentence(ServerMessages::ForCode(code), "code " + std::to_string(code));
        ExpectSentence(ServerMessages::ForFailure(NetFailure::Refused, code),
                       "refused " + std::to_string(code));
    }
    for (const int unknown : {-1, 9, 1000}) {
        ExpectSentence(ServerMessages::ForCode(unknown), "unknown code " + std::to_string(unknown));
    }
    for (const NetFailure failure : ServerMessages::Failures()) {
        ExpectSentence(ServerMessages::ForFailure(failure),
                       "failure " + std::to_string(static_cast<int>(failure)));
    }
    for (const std::string_view text : {ServerMessages::OfflineNotice(), ServerMessages::SessionTaken()}) {
        ExpectSentence(text, std::string(text));
    }
    // The codes that ask something different of the player say different things.
    EXPECT_NE(ServerMessages::ForCode(wire::kBadCredentials), ServerMessages::ForCode(wire::kEmailTaken));
    EXPECT_NE(ServerMessages::ForFailure(NetFailure::NoConnection),
              ServerMessages::ForFailure(NetFailure::TimedOut));
    EXPECT_EQ(ServerMessages::ForCode(wire::kBadToken), ServerMessages::SessionTaken());
}

TEST(ServerMessagesTest, ThePasswordRuleIsTheServersAndEachRefusalIsASentence) {
    const struct {
        std::string password;
        bool accepted;
    } cases[] = {
        {"", false},
        {std::string(wire::kMinPasswordBytes - 1, 'a'), false},
        {std::string(wire::kMinPasswordBytes, 'a'), true},
        {std::string(wire::kMaxPasswordBytes, 'a'), true},
        {std::string(wire::kMaxPasswordBytes + 1, 'a'), false},
        {"gr\xc3\xbc\xc3\x9f"
         "e-und-mehr",
         true},  // UTF-8 letters
        {"bad-\xff\xfe-bytes", false},
    };
    for (const auto& c : cases) {
        const auto why = ServerMessages::CheckPassword(c.password);
        EXPECT_EQ(!why.has_value(), c.accepted) << c.password.size() << " bytes";
        if (why) {
            ExpectSentence(*why, "password of " + std::to_string(c.password.size()) + " bytes");
        }
    }
}

}  // namespace
}  // namespace shell
