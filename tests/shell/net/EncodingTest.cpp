/*
 * Checks the texts exchanged with the game server: Base64, form fields, the server's address and
 * the JSON answers. The encoding and record tests work on fixed strings alone. The address test
 * also goes through the process environment and a settings file in a temporary folder, so each of
 * its steps depends on what the earlier ones left there. Unusable input is expected to show in the
 * result, as no value, an error text or a default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/TextFile.h"
#include "shell/net/Base64.h"
#include "shell/net/ServerAddress.h"
#include "shell/net/ServerRecords.h"
#include "shell/net/UrlEncoding.h"

namespace shell {
namespace {

TEST(Base64, RoundTripsUtf8AndRefusesWhatIsNotStandardBase64) {
    const std::string text = "{\"name\":\"Zoë's Küche 🍲\"}";
    const std::string encoded = Base64::Encode(text);
    EXPECT_EQ(Base64::Decode(encoded), text);
    EXPECT_EQ(Base64::Encode("\xC3\xA9"), "w6k=");  // é as its two UTF-8 bytes, padded
    EXPECT_EQ(Base64::Encode(""), "");
    // In turn: padding missing, a character after the padding, the URL-safe alphabet, and blanks
    // between words.
    for (const char* bad : {"w6k", "w6k=!", "-_8=", "not base64 at all"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(UrlEncoding, EscapesEverythingThatCouldEndAFieldOrStartAnother) {
    EXPECT_EQ(UrlEncoding::Escape("a-Z_0.9~"), "a-Z_0.9~");
    // A space becomes %20 rather than +, and a real + becomes %2B, so neither can be read as the
    // other.
    EXPECT_EQ(UrlEncoding::Escape("a b&c=d+e/f?g#h%"), "a%20b%26c%3Dd%2Be%2Ff%3Fg%23h%25");
    EXPECT_EQ(UrlEncoding::Escape("é"), "%C3%A9");
    // Left unescaped, p&w=1 would arrive as password=p followed by a second field w=1.
    EXPECT_EQ(UrlEncoding::Join({{"email", "a@b.c"}, {"password", "p&w=1"}}),
              "email=a%40b.c&password=p%26w%3D1");
}

TEST(ServerAddress, AllowsHttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        const char* normal;  // empty: refused
    };
    const Case cases[] = {
        {"https://games.example.com", "https://games.example.com"},
        {"https://games.example.com:8443/base/", "https://games.example.com:8443/base"},
        {"http://127.0.0.1:8420", "http://127.0.0.1:8420"},
        {"http://127.8.9.10/", "http://127.8.9.10"},
        {"http://localhost:1", "http://localhost:1"},
        {"http://[::1]:8420", "http://[::1]:8420"},
        {"http://games.example.com", ""},
        {"http://128.0.0.1", ""},
        {"http://127.0.0.1.example.com", ""},
        {"ftp://127.0.0.1", ""},
        {"https://user:pw@games.example.com", ""},
        {"https://games.example.com/?x=1", ""},
        {"https://", ""},
        {"games.example.com", ""},
    };
    for (const Case& c : cases) {
        std::string normal;
        const std::string error = ServerAddress::Check(c.url, normal);
        EXPECT_EQ(normal, c.normal) << c.url;
        // An error text must come with a refusal and with nothing else, so callers may test either
        // output.
        EXPECT_EQ(error.empty(), *c.normal != '\0') << c.url << ": " << error;
    }
}

TEST(ServerAddress, ComesFromTheEnvironmentElseTheSettingsFileElseNowhere) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("stockpot-address-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::unsetenv(ServerAddress::kEnvironment);
    EXPECT_EQ(ServerAddress::Resolve(dir).url, "");  // offline, no error
    EXPECT_EQ(ServerAddress::Resolve(dir).error, "");

    const std::string file = (dir / ServerAddress::kSettingsFile).string();
    ASSERT_TRUE(engine::TextFile::WriteAtomically(file, R"({"server": "https://games.example.com/"})"));
    EXPECT_EQ(ServerAddress::Resolve(dir).url, "https://games.example.com");

    ::setenv(ServerAddress::kEnvironment, "http://127.0.0.1:9", 1);
    EXPECT_EQ(ServerAddress::Resolve(dir).url, "http://127.0.0.1:9");
    ::setenv(ServerAddress::kEnvironment, "http://games.example.com", 1);
    // The settings file still holds a valid https address at this point. A refused environment
    // value does not fall back to it: the url stays empty and the error names the variable.
    const auto refused = ServerAddress::Resolve(dir);
    EXPECT_EQ(refused.url, "");
    EXPECT_NE(refused.error.find(ServerAddress::kEnvironment), std::string::npos);
    ::unsetenv(ServerAddress::kEnvironment);

    // The variable had to be unset first, because it wins over the file and the damaged text would
    // not show.
    ASSERT_TRUE(engine::TextFile::WriteAtomically(file, "server = somewhere"));
    const auto broken = ServerAddress::Resolve(dir);
    EXPECT_EQ(broken.url, "");
    EXPECT_NE(broken.error, "");

    // A settings file far past any real one is not read: it goes aside and the game plays offline.
    ASSERT_TRUE(engine::TextFile::WriteAtomically(
        file, std::string(1 << 20, ' ') + R"({"server": "https://x.example"})"));
    // Leading blanks are valid JSON, so it is the size that gets this file refused. The 31 in the
    // size check below is the length of the JSON after the 1048576 blanks, which shows the file
    // was set aside whole.
    const auto huge = ServerAddress::Resolve(dir);
    EXPECT_EQ(huge.url, "");
    EXPECT_NE(huge.error.find("set aside"), std::string::npos) << huge.error;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file + ".too-large"), (std::size_t{1} << 20) + 31);
    // With the file moved away, the next call is back at the case without settings, so the error
    // is reported once.
    EXPECT_EQ(ServerAddress::Resolve(dir).error, "");
    std::filesystem::remove_all(dir);
}

TEST(ServerRecords, ReadLenientlyAndNeverMistakeAMissingCodeForSuccess) {
    EXPECT_FALSE(ServerRecords::ReadLogin("<html>"));
    EXPECT_FALSE(ServerRecords::ReadLogin(""));
    EXPECT_FALSE(ServerRecords::ReadLogin("[1,2]"));
    // An empty object is still a record, unlike the three texts above, so its default code has to
    // differ from 0, the code for success.
    EXPECT_NE(ServerRecords::ReadPutConfig("{}")->code, 0);

    const auto login = ServerRecords::ReadLogin(
        R"({"code":0,"msg":"ok","userid":42,"token":7,"gem":"5","uptime":1700000000123,)"
        R"("listcoin":[{"goodsid":3,"coin":"100","price":199,"type":"gem","image":"gem_1"},"junk"]})");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->code, 0);
    EXPECT_EQ(login->userid, 42);
    EXPECT_EQ(login->token, "");  // a number where a text belongs keeps the default
    EXPECT_EQ(login->gem, 0);
    EXPECT_EQ(login->uptime, 1700000000123);
    // The bare "junk" element is skipped without losing the valid pack before it.
    ASSERT_EQ(login->listcoin.size(), 1U);
    EXPECT_EQ(login->listcoin[0].price, 199);

    const auto shop = ServerRecords::ReadListCoin(R"({"code":0,"data":[]})");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->data.empty());

    const auto config =
        ServerRecords::ReadGetConfig(R"({"code":0,"payment":{"card":"Card","bad":1},"rating":"on"})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->payment.size(), 1U);
    EXPECT_EQ(config->rating, "on");

    // The kept copy of a list holds a pack's id, so a pack card can be sold from it.
    std::vector<shopdetail> list = login->listcoin;
    // The values go by position and the last one is the pack id. The entry from the login answer
    // has none, so it must come back with an empty one.
    list.push_back({21, "1", "pack_income", 999, "pack", "pack.income_boost"});
    const std::vector<shopdetail> kept = ServerRecords::ReadShopList(ServerRecords::WriteShopList(list));
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0].pack, "");
    EXPECT_EQ(kept[1].pack, "pack.income_boost");

    // Bought packs: their ids, whatever else the list holds; an answer without them has none.
    const auto packs = ServerRecords::ReadGetCoin(
        R"({"code":0,"coin":0,"gem":5,"uptime":9,"packs":["pack.offline_boost",3,"pack.income_boost"]})");
    ASSERT_TRUE(packs);
    EXPECT_EQ(packs->packs, (std::vector<std::string>{"pack.offline_boost", "pack.income_boost"}));
    EXPECT_TRUE(ServerRecords::ReadGetCoin(R"({"code":0,"packs":"pack.income_boost"})")->packs.empty());
}

}  // namespace
}  // namespace shell
