#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/TextFile.h"

namespace engine {
namespace {

class CredentialStoreTest : public ::testing::Test {
  protected:
    CredentialStoreTest() { std::filesystem::create_directories(dir); }
    ~CredentialStoreTest() override { std::filesystem::remove_all(dir); }

    static unsigned Mode(const std::filesystem::path& p) {
        struct stat s {};
        ::stat(p.c_str(), &s);
        return s.st_mode & 0777U;
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-credentials-" + std::to_string(::getpid()));
};

TEST_F(CredentialStoreTest, KeepsSecretsSealedInFilesOnlyTheUserCanRead) {
    {
        CredentialStore store(dir);
        ASSERT_TRUE(store.Store("token", "tok-abcdef-123456"));
        ASSERT_TRUE(store.Store("password", "hunter2-long-pw"));
        ASSERT_TRUE(store.Delete("token"));
    }
    CredentialStore again(dir);  // a new process reads what the last one stored
    EXPECT_EQ(again.Read("token"), std::nullopt);
    EXPECT_EQ(again.Read("password"), "hunter2-long-pw");

    EXPECT_EQ(Mode(dir / CredentialStore::kKeyFileName), 0600U);
    EXPECT_EQ(Mode(dir / CredentialStore::kFileName), 0600U);
    const std::string sealed = TextFile::Read((dir / CredentialStore::kFileName).string()).value();
    EXPECT_EQ(sealed.find("hunter2"), std::string::npos);
    EXPECT_EQ(sealed.find("password"), std::string::npos);
}

TEST_F(CredentialStoreTest, ASealedFileThatDoesNotOpenIsSetAsideNotTrusted) {
    CredentialStore store(dir);
    ASSERT_TRUE(store.Store("password", "pw-1"));
    // Another key: what was sealed with the old one cannot be read any more.
    ASSERT_TRUE(
        TextFile::WriteAtomically((dir / CredentialStore::kKeyFileName).string(), std::string(32, 'k')));
    EXPECT_EQ(store.Read("password"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(CredentialStore::kFileName) + ".damaged")));
    ASSERT_TRUE(store.Store("password", "pw-2"));
    EXPECT_EQ(store.Read("password"), "pw-2");

    ASSERT_TRUE(TextFile::WriteAtomically((dir / CredentialStore::kFileName).string(), "short"));
    EXPECT_EQ(store.Read("password"), std::nullopt);
}

}  // namespace
}  // namespace engine
