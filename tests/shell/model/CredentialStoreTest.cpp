/*
 * Exercises CredentialStore against a real folder: secrets are stored, read back, and then the key
 * file or the sealed file is replaced, removed or enlarged to see what the next Read and Store do.
 * The two files are spoiled separately because the outcome depends on which one is at fault. A
 * sealed file that does not open is set aside and storing starts afresh, while a key that is
 * present but unusable leaves the sealed file as it was. The fixture makes the folder before each
 * test and removes it afterwards, so no test meets another's files.
 */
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
        // Zeroed first, so that a path stat cannot read gives mode 0 and fails the comparison with
        // 0600.
        struct stat s {};
        ::stat(p.c_str(), &s);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
        return s.st_mode & 0777U;
    }

    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, which is why the destructor has to empty it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-credentials-" + std::to_string(::getpid()));
};

TEST_F(CredentialStoreTest, KeepsSecretsSealedInFilesOnlyTheUserCanRead) {
    {
        CredentialStore store(dir);
        ASSERT_TRUE(store.Store("token", "tok-abcdef-123456"));
        ASSERT_TRUE(store.Store("password", "hunter2-long-pw"));
        // Deleting after both are stored shows that the removal reaches the file and leaves the
        // other secret readable.
        ASSERT_TRUE(store.Delete("token"));
    }
    CredentialStore again(dir);  // a new process reads what the last one stored
    EXPECT_EQ(again.Read("token"), std::nullopt);
    EXPECT_EQ(again.Read("password"), "hunter2-long-pw");

    EXPECT_EQ(Mode(dir / CredentialStore::kKeyFileName), 0600U);
    EXPECT_EQ(Mode(dir / CredentialStore::kFileName), 0600U);
    const std::string sealed = TextFile::Read((dir / CredentialStore::kFileName).string()).value();
    EXPECT_EQ(sealed.find("hunter2"), std::string::npos);
    // The names of the secrets are sealed too, not just their values.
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

    // This time the key stays as it is and the sealed file itself is cut to five bytes.
    ASSERT_TRUE(TextFile::WriteAtomically((dir / CredentialStore::kFileName).string(), "short"));
    EXPECT_EQ(store.Read("password"), std::nullopt);
}

TEST_F(CredentialStoreTest, AKeyThatIsThereButUnusableKeepsTheCredentialsAndIsNeverReplaced) {
    // Each case puts something unusable in the key's place after a password was stored.
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path& key);
    };
    const Case cases[] = {
        {"damaged",
         [](const std::filesystem::path& key) { TextFile::WriteAtomically(key.string(), "short"); }},
        {"too large",
         [](const std::filesystem::path& key) {
             TextFile::WriteAtomically(key.string(), std::string(1 << 20, 'k'));
         }},
        {"unreadable",
         [](const std::filesystem::path& key) {
             // A folder cannot be read as a file whatever the user's rights are, which permission
             // bits would not ensure for root. The file has to go first, or the folder could not
             // take its name.
             std::filesystem::remove(key);
             std::filesystem::create_directory(key);
         }},
    };
    const std::filesystem::path key = dir / CredentialStore::kKeyFileName;
    const std::filesystem::path sealed = dir / CredentialStore::kFileName;
    for (const Case& c : cases) {
        // The fixture cleans up only after the whole test, so each case clears the previous one's
        // spoiled key itself.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        CredentialStore store(dir);
        ASSERT_TRUE(store.Store("password", "pw-1")) << c.what;
        const std::string before = TextFile::Read(sealed.string()).value();
        c.spoil(key);
        const bool keyIsFile = std::filesystem::is_regular_file(key);
        const std::string spoiled = keyIsFile ? TextFile::Read(key.string()).value_or("") : "";

        EXPECT_EQ(store.Read("password"), std::nullopt) << c.what;
        // The error text tells an unusable key from a secret that was never stored, as Read
        // answers nullopt for both.
        EXPECT_NE(store.LastError(), "") << c.what;
        EXPECT_EQ(TextFile::Read(sealed.string()), before) << c.what;
        const std::filesystem::path damaged = dir / (std::string(CredentialStore::kFileName) + ".damaged");
        EXPECT_FALSE(std::filesystem::exists(damaged)) << c.what;
        // The limit only divides the cases: the folder and the 5-byte key come here, the key of 1
        // << 20 = 1048576 bytes goes to the else branch.
        if (!keyIsFile || spoiled.size() < 1024) {
            // Still there: sealing anew would need a new key over it, so it is refused.
            EXPECT_FALSE(store.Store("token", "t-2")) << c.what;
            EXPECT_EQ(TextFile::Read(sealed.string()), before) << c.what;
            EXPECT_EQ(keyIsFile ? TextFile::Read(key.string()).value_or("") : "", spoiled) << c.what;
        } else {
            // Too large to be a key: it went aside whole, so the key is gone from now on.
            EXPECT_EQ(TextFile::Read(key.string() + ".too-large"), spoiled);
        }
    }
}

TEST_F(CredentialStoreTest, AGoneKeyOrAnOversizedSealedFileMeansLoggingInAgain) {
    const std::filesystem::path sealed = dir / CredentialStore::kFileName;
    CredentialStore store(dir);
    ASSERT_TRUE(store.Store("password", "pw-1"));
    // A missing key, unlike an unusable one, lets the sealed file go aside and a new password be
    // stored.
    std::filesystem::remove(dir / CredentialStore::kKeyFileName);
    EXPECT_EQ(store.Read("password"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(CredentialStore::kFileName) + ".damaged")));
    ASSERT_TRUE(store.Store("password", "pw-2"));
    EXPECT_EQ(store.Read("password"), "pw-2");

    ASSERT_TRUE(TextFile::WriteAtomically(sealed.string(), std::string(1 << 20, 's')));
    EXPECT_EQ(store.Read("password"), std::nullopt);
    // The size shows that the oversized file was moved whole, not cut.
    EXPECT_EQ(TextFile::Read(sealed.string() + ".too-large")->size(), std::size_t{1} << 20);
    ASSERT_TRUE(store.Store("password", "pw-3"));
    EXPECT_EQ(store.Read("password"), "pw-3");
}

}  // namespace
}  // namespace engine
