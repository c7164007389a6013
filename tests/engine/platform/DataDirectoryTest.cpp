/*
 * Checks which directory DataDirectory::Path picks from three environment variables, what
 * permissions it gives the directories it creates, and how it reports failure. The fixture gives
 * each test a fresh temporary root, and the tests point the variables below it. Since the
 * environment belongs to the whole process, the old values are saved before a test and put back
 * after it.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The position in this array is also the index into saved_, so both must keep the same order.
constexpr const char* kVariables[] = {"STOCKPOT_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Runs each test in its own temporary directory with the three variables restored afterwards.
class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "stockpot-datadir-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable buffer. A failure here
        // leaves saved_ empty, and TearDown then has no variables to restore.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            Put(kVariables[i], saved_[i]);
        }
        // The error_code overload reports a failed removal without throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            // Unset and empty are different states here, and the cases below use both, so an
            // absent value must not become an empty string.
            unsetenv(name);
        }
    }

    static unsigned Mode(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so
        // the result compares directly with a value such as 0700.
        return info.st_mode & 07777;
    }

    fs::path root_;
    std::vector<std::optional<std::string>> saved_;
};

struct EnvironmentCase {
    const char* name;
    std::optional<std::string> own;  // STOCKPOT_DATA_DIR, below the test's root when relative to it
    std::optional<std::string> xdg;  // XDG_DATA_HOME
    std::string expected;            // below the test's root
};

TEST_F(DataDirectoryTest, ChoosesByEnvironmentOrderAndCreatesPrivately) {
    const std::string root = root_.string();
    const EnvironmentCase cases[] = {
        {"own variable wins", root + "/own/data", root + "/xdg", "own/data"},
        {"empty own variable is skipped", "", root + "/xdg", "xdg/stockpot"},
        {"XDG data home", std::nullopt, root + "/xdg", "xdg/stockpot"},
        {"home when neither is set", std::nullopt, std::nullopt, "home/.local/share/stockpot"},
        {"empty XDG data home is skipped", std::nullopt, "", "home/.local/share/stockpot"},
        {"relative XDG data home is ignored", std::nullopt, "relative/xdg", "home/.local/share/stockpot"},
    };
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Directories left by the previous case would be reused with the mode they have, so each
        // case starts without them.
        fs::remove_all(root_ / "own");
        fs::remove_all(root_ / "xdg");
        fs::remove_all(root_ / "home");
        Put("STOCKPOT_DATA_DIR", c.own);
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", root + "/home");

        const DataDirectory::Result result = DataDirectory::Path();
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.path, root_ / c.expected);
        ASSERT_TRUE(fs::is_directory(result.path));
        // Every directory the call made is private to the player.
        for (fs::path made = root_ / c.expected; made != root_; made = made.parent_path()) {
            // For home/.local/share/stockpot the walk checks four directories, from stockpot up to
            // home, and stops before the root that mkdtemp made.
            EXPECT_EQ(Mode(made), 0700u) << made;
        }
        EXPECT_FALSE(fs::exists(root_ / "relative"));
    }
}

TEST_F(DataDirectoryTest, ExistingDirectoryIsUsedAsItIs) {
    const fs::path chosen = root_ / "shared";
    fs::create_directory(chosen);
    // The mode is set explicitly because the one from create_directory depends on the umask.
    chmod(chosen.c_str(), 0750);
    Put("STOCKPOT_DATA_DIR", chosen.string());

    const DataDirectory::Result result = DataDirectory::Path();
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, chosen);
    EXPECT_EQ(Mode(chosen), 0750u);
}

TEST_F(DataDirectoryTest, FailureToCreateIsAnErrorValue) {
    // A regular file in the middle of the path makes creating a directory below it fail.
    std::ofstream(root_ / "file") << "not a directory";
    Put("STOCKPOT_DATA_DIR", (root_ / "file" / "data").string());

    const DataDirectory::Result result = DataDirectory::Path();
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find((root_ / "file").string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine
