/*
 * Checks reading a small file under a byte limit, together with the whole-file reader and the
 * atomic writer the cases rely on. The tests write real files into a temporary folder that the
 * fixture makes and removes, then compare the status, text, error and set-aside path that come
 * back. A missing file, an unreadable one and one over the limit must stay distinguishable,
 * because only the last is moved out of the way. The final test covers the unlimited reader, which
 * has no status and reports failure as an empty optional.
 */
#include "engine/platform/SmallFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/TextFile.h"

namespace engine {
namespace {

class SmallFileTest : public ::testing::Test {
  protected:
    SmallFileTest() { std::filesystem::create_directories(dir); }
    ~SmallFileTest() override { std::filesystem::remove_all(dir); }

    std::string File(const std::string& name) const { return (dir / name).string(); }

    // Initialised before the constructor body runs, so the folder can be created there. The
    // process id keeps test processes running side by side apart; tests within one process reuse
    // the path, which is why the destructor empties it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockpot-small-file-" + std::to_string(::getpid()));
};

TEST_F(SmallFileTest, ReadsUpToTheBoundAndNothingElse) {
    struct Case {
        const char* what;
        std::size_t size;  // of the file written; npos: none written
        SmallFile::Status status;
    };
    const Case cases[] = {
        {"absent", std::string::npos, SmallFile::Status::Missing},
        {"empty", 0, SmallFile::Status::Read},
        {"just within the bound", 64, SmallFile::Status::Read},
    };
    for (const Case& c : cases) {
        const std::string path = File(c.what);
        // npos is only a marker here: as a real length it would make the string constructor throw,
        // so the absent case compares against an empty text.
        const std::string text(c.size == std::string::npos ? 0 : c.size, 'x');
        if (c.size != std::string::npos) {
            ASSERT_TRUE(TextFile::WriteAtomically(path, text));
        }
        const SmallFile::Result r = SmallFile::Read(path, 64);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.text, text) << c.what;
        // Holds for the absent file too: Missing is an ordinary outcome and carries no error
        // message.
        EXPECT_EQ(r.error, "") << c.what;
    }

    // A folder in the file's place is refused, not taken for an empty file.
    std::filesystem::create_directory(File("folder"));
    const SmallFile::Result folder = SmallFile::Read(File("folder"), 64);
    EXPECT_EQ(folder.status, SmallFile::Status::Unreadable);
    EXPECT_NE(folder.error.find("folder"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(File("folder")));
}

TEST_F(SmallFileTest, AFileTooLargeIsSetAsideWholeAndNeverOverAnEarlierOne) {
    const std::string path = File("settings.json");
    // One byte over the limit of 64, the smallest size that must be refused. The second text
    // differs in letter and length, so the two set-aside files can't be mistaken for each other.
    const std::string first(65, 'a');
    const std::string second(1 << 20, 'b');
    ASSERT_TRUE(TextFile::WriteAtomically(path, first));
    const SmallFile::Result r = SmallFile::Read(path, 64);
    EXPECT_EQ(r.status, SmallFile::Status::TooLarge);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.aside, path + ".too-large");
    EXPECT_NE(r.error.find(path), std::string::npos);
    EXPECT_NE(r.error.find("set aside"), std::string::npos);
    // The file is moved rather than copied, which leaves the path free for a new one.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(TextFile::Read(r.aside), first);

    ASSERT_TRUE(TextFile::WriteAtomically(path, second));
    const SmallFile::Result again = SmallFile::Read(path, 64);
    // The plain suffix is already taken by the first file, so the second gets a number.
    EXPECT_EQ(again.aside, path + ".too-large-2");
    EXPECT_EQ(TextFile::Read(r.aside), first);
    EXPECT_EQ(TextFile::Read(again.aside), second);
}

TEST_F(SmallFileTest, TextFileReadsAFileWholeWhateverItsSizeSays) {
    // Empty, smaller and larger than one read, with every byte value.
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{3 << 20}}) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The cast keeps the low eight bits, and since 7 is odd, 256 steps in a row hit every
            // byte value once: i = 37 gives 259, stored as 3.
            text[i] = static_cast<char>(i * 7);
        }
        const std::string path = File("bytes-" + std::to_string(size));
        ASSERT_TRUE(TextFile::WriteAtomically(path, text));
        EXPECT_EQ(TextFile::Read(path), text) << size;
    }
    // A file whose size says nothing (the system's own files say 0) is read to its end.
    const std::optional<std::string> status = TextFile::Read("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_EQ(TextFile::Read(File("missing")), std::nullopt);
    std::filesystem::create_directory(File("folder"));
    // An empty optional, unlike the empty string that a file of size 0 gives.
    EXPECT_EQ(TextFile::Read(File("folder")), std::nullopt);
}

}  // namespace
}  // namespace engine
