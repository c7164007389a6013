/*
 * Opens saved games from a folder or a single file in a temporary directory, and checks what the
 * player would be told and what is left on disk. The tests put the disk into a given state, open
 * it through LocalStore and look at the result. A refused open gives a null store and a reason in
 * error; a store that does open reports later trouble through its link, with ReadInNotice,
 * SaveError and lastPersisted. An open store holds its folder or file until it is destroyed, so
 * the lifetime of an OpenResult matters in these tests.
 */
#include "bridge/LocalStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace bridge {
namespace {

namespace fs = std::filesystem;

class LocalStoreTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep the folder unique, so tests run side by side neither
    // share files nor meet each other's one-game lock.
    fs::path dir =
        fs::temp_directory_path() / ("stockpot-local-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        engine::Log::Instance().SetEnabled(false);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::Instance().SetEnabled(true);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LocalStoreTest, AStoreFileThatCannotBeReadIsRefusedAndLeftAsItIs) {
    struct Case {
        std::string name;
        std::string says;
    };
    fs::create_directories(dir / "folder.json");
    // The texts fail at different points: no bytes, no JSON, JSON cut off inside a string, and
    // sound JSON whose value is the number 5 instead of a string. The folder bears a file's name
    // but has no text to read, hence its own message.
    const Case cases[] = {
        {Write("empty.json", ""), "is empty, not a store text"},
        {Write("text.json", "my notes"), "not a store text"},
        {Write("cut.json", R"({"stockpot.game":"{\"cash\":)"), "not a store text"},
        {Write("numbers.json", R"({"stockpot.game": 5})"), "not a store text"},
        {(dir / "folder.json").string(), "cannot be read"},
    };
    for (const Case& c : cases) {
        const std::string before = fs::is_directory(c.name) ? "" : Read(c.name);
        const LocalStore::OpenResult r = LocalStore::OpenFile(c.name);
        EXPECT_EQ(r.store, nullptr) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find("it is left as it is"), std::string::npos) << r.error;
        if (!fs::is_directory(c.name)) {
            EXPECT_EQ(Read(c.name), before);
        }
    }
    // An absent file is a new game.
    EXPECT_NE(LocalStore::OpenFile((dir / "new.json").string()).store, nullptr);
}

TEST_F(LocalStoreTest, OneGameAtATimeOnAFolderOrAFile) {
    LocalStore::OpenResult first = LocalStore::OpenFolder(dir / "data");
    ASSERT_NE(first.store, nullptr) << first.error;
    // first is still alive and holds the folder, so this open has to fail; the reset below is what
    // frees it.
    const LocalStore::OpenResult second = LocalStore::OpenFolder(dir / "data");
    EXPECT_EQ(second.store, nullptr);
    EXPECT_NE(second.error.find("the game is already running on"), std::string::npos) << second.error;
    first.store.reset();
    EXPECT_NE(LocalStore::OpenFolder(dir / "data").store, nullptr);  // the lock goes with its game

    const std::string file = (dir / "save.json").string();
    LocalStore::OpenResult one = LocalStore::OpenFile(file);
    ASSERT_NE(one.store, nullptr) << one.error;
    EXPECT_NE(LocalStore::OpenFile(file).error.find("already running"), std::string::npos);
}

TEST_F(LocalStoreTest, ADamagedStoreTextIsKeptAsideEachTimeAndThePlayerIsTold) {
    // The first text is not JSON; the second is sound JSON, but an array instead of an object. Two
    // rounds in the same folder show that the second text set aside does not replace the first.
    for (const char* damaged : {"{broken", "[1, 2]"}) {
        {
            // The inner block destroys this Preferences before OpenFolder opens the same folder.
            auto prefs = engine::Preferences::Open(dir).store;
            ASSERT_TRUE(prefs->SetString(LocalStore::kStoreKey, damaged));
        }
        LocalStore::OpenResult r = LocalStore::OpenFolder(dir);
        ASSERT_NE(r.store, nullptr) << r.error;
        EXPECT_EQ(r.store->link().ReadInNotice(),
                  "Your save could not be read. It is kept aside; a new game starts.");
        r.store->link().SaveData();  // the fresh game is written over the damaged text
        EXPECT_TRUE(r.store->link().lastPersisted());
    }
    auto prefs = engine::Preferences::Open(dir).store;
    const auto kept = prefs->KeysStartingWith(std::string(LocalStore::kStoreKey) + ".damaged-");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(prefs->GetString(kept[0]), "{broken");
    EXPECT_EQ(prefs->GetString(kept[1]), "[1, 2]");
}

TEST_F(LocalStoreTest, AReadOnlySaveFileIsFoundAtStartAndNeverWritten) {
    const std::string file = Write("save.json", R"({"stockpot.game":"{}"})");
    fs::permissions(file, fs::perms::owner_read);
    LocalStore::OpenResult r = LocalStore::OpenFile(file);
    ASSERT_NE(r.store, nullptr) << r.error;
    // The reason is there before any save is tried, so the player need not lose progress to learn
    // of it.
    EXPECT_EQ(r.store->link().SaveError(), file + " is read-only");
    // A changed value gives the save something new to write; otherwise the unchanged file below
    // could not tell a refused write from an identical one.
    r.store->link().store().dataModel->SetString("x", "y");
    r.store->link().SaveData();
    EXPECT_FALSE(r.store->link().lastPersisted());
    EXPECT_EQ(r.store->link().SaveError(), file + " is read-only");
    EXPECT_EQ(Read(file), R"({"stockpot.game":"{}"})");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LocalStoreTest, AFullDiskIsNamedAsOne) {
    // The file's temporary twin leads to a device that is always full.
    const std::string file = Write("save.json", R"({"a":"b"})");
    // Writes to /dev/full fail with ENOSPC, so the save breaks off at the twin and the save file
    // keeps its old text.
    fs::create_symlink("/dev/full", file + ".tmp");
    LocalStore::OpenResult r = LocalStore::OpenFile(file);
    ASSERT_NE(r.store, nullptr) << r.error;
    r.store->link().SaveData();
    EXPECT_FALSE(r.store->link().lastPersisted());
    EXPECT_EQ(r.store->link().SaveError(), "the disk is full");
    EXPECT_EQ(Read(file), R"({"a":"b"})");
}

}  // namespace
}  // namespace bridge
