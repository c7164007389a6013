/*
 * Exercises the Preferences store against real SQLite files: values of each kind, reopening,
 * writers killed mid-run, failed writes, locks held by other connections, and damaged files. Each
 * test works in its own temporary directory, and most open the store through OpenClean, which also
 * demands that no warning was given. Tests that need a process-wide change or a sudden death do it
 * in a forked child and judge the outcome from the parent. Files are also read, altered and
 * checked directly, outside the store, so that its own view is not the sole evidence.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Binary mode keeps the bytes exact for later comparison. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed when the statement ends, and the next
// statement already sees the new contents.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The result of SQLite's own integrity check of a file, "ok" when sound.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Opening read-only means a missing file is not created by the check itself, and the result
    // stays "cannot open".
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into the result before the
            // statement is finalized. One row is enough: a sound file gives the single row "ok", a
            // damaged one gives a description of a problem.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand back a connection even when opening failed, so the close stands outside the
    // branch; closing a null one does nothing.
    sqlite3_close(db);
    return result;
}

// A save text the size of the game's record, whose counter can be read back from its start.
std::string SaveText(std::uint32_t counter) {
    // The digits begin at offset 11, just after {"counter":, and the kill test relies on that to
    // read them back. The filler letter follows the counter (27 gives 'b'), so a mixture of two
    // neighbouring versions equals neither.
    return "{\"counter\":" + std::to_string(counter) + ",\"filler\":\"" +
           std::string(60000, static_cast<char>('a' + counter % 26)) + "\"}";
}

// Gives each test an empty directory and the path the store's file will have in it. The file
// itself does not exist until a test opens the store or writes it.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "stockpot-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / Preferences::kFileName;
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Opens the store in the test's directory, expecting neither an error nor a warning.
    std::unique_ptr<Preferences> OpenClean() {
        Preferences::OpenResult result = Preferences::Open(dir_);
        // These are EXPECT checks because ASSERT cannot be used in a function that returns a
        // value. The pointer may therefore be null, and callers check it before use.
        EXPECT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.warning, "");
        return std::move(result.store);
    }

    // The files in the test's directory that were set aside as damaged.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It also picks up a set-aside log, whose name is the file's name plus "-wal".
            if (entry.path().filename().string().rfind("preferences.sqlite3.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified. Sorting makes lists comparable and puts a set-aside file
        // directly ahead of its own log, since the shorter of the two names is a prefix of the
        // other.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PreferencesTest, EachKindRoundTrips) {
    auto store = OpenClean();
    ASSERT_TRUE(store);

    // The explicit length of 10 keeps the part after the zero byte, which a plain literal would
    // lose. The quoted text would break a statement built by joining strings.
    const std::string texts[] = {"",
                                 "plain",
                                 "caf\xC3\xA9 \xE2\x82\xAC",
                                 std::string("nul\0inside", 10),
                                 "it's \"quoted\"; DROP TABLE preferences; --",
                                 SaveText(7)};
    for (const std::string& text : texts) {
        ASSERT_TRUE(store->SetString("text", text)) << store->LastError();
        EXPECT_EQ(store->GetString("text", "default"), text);
    }

    for (int value : {0, 1, -1, 1234567, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(store->SetInt("int", value)) << store->LastError();
        // The default of 42 is not among the values written, so a read that fell back to it would
        // be noticed.
        EXPECT_EQ(store->GetInt("int", 42), value);
    }

    const float floats[] = {
        0.0f, -0.0f, 0.1f, -2.5f, 3.4028235e38f, 1.0e-45f, std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        ASSERT_TRUE(store->SetFloat("float", value)) << store->LastError();
        const float back = store->GetFloat("float", 42.0f);
        EXPECT_EQ(back, value);
        // Equality treats 0.0 and -0.0 as the same, so the sign is compared separately.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }

    // Keys are compared exactly, and unusual keys are plain data.
    ASSERT_TRUE(store->SetString("Key", "upper"));
    // If keys were matched without regard to case, this would overwrite the entry above.
    ASSERT_TRUE(store->SetString("key", "lower"));
    ASSERT_TRUE(store->SetString("' OR 1=1 --", "odd"));
    EXPECT_EQ(store->GetString("Key"), "upper");
    EXPECT_EQ(store->GetString("key"), "lower");
    EXPECT_EQ(store->GetString("' OR 1=1 --"), "odd");
}

TEST_F(PreferencesTest, MissingOrNonNumericEntriesGiveTheDefault) {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);

    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // An entry counts as a number only when its whole text is one that fits the type: "12abc" and
    // " 12" give neither, "2.5" gives no int, "99999999999" is too large for an int but fine as a
    // float, and 1e999 is too large for both.
    const Case cases[] = {
        {"12", 12, 12.0f}, {"-3", -3, -3.0f},
        {"2.5", {}, 2.5f}, {"", {}, {}},
        {"abc", {}, {}},   {"12abc", {}, {}},
        {" 12", {}, {}},   {"99999999999", {}, 99999999999.0f},
        {"1e999", {}, {}}, {"{\"counter\":1}", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(store->SetString("entry", c.text));
        EXPECT_TRUE(store->HasKey("entry"));
        // An empty expectation stands for the default: for "abc" the read must return the -77
        // passed in, a number no case contains.
        EXPECT_EQ(store->GetInt("entry", -77), c.asInt.value_or(-77));
        EXPECT_EQ(store->GetFloat("entry", -7.5f), c.asFloat.value_or(-7.5f));
        EXPECT_EQ(store->GetString("entry", "fallback"), c.text);
    }
}

TEST_F(PreferencesTest, OverwriteAndDelete) {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("a", "first"));
    // A key has one entry whatever kind wrote it, so the int replaces the string and reads back as
    // the text "2".
    ASSERT_TRUE(store->SetInt("a", 2));
    EXPECT_EQ(store->GetString("a"), "2");
    ASSERT_TRUE(store->SetString("b", "kept"));

    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_EQ(store->GetString("b"), "kept");
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("never there"));

    ASSERT_TRUE(store->SetFloat("c", 1.0f));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    ASSERT_TRUE(store->SetString("after", "works"));
    EXPECT_EQ(store->GetString("after"), "works");
}

TEST_F(PreferencesTest, ReopenSeesCommittedValues) {
    {
        // The inner scope closes the store, so the checks after it read from the file through a
        // new connection.
        auto store = OpenClean();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("save", SaveText(3)));
        ASSERT_TRUE(store->SetInt("coins", 250));
        ASSERT_TRUE(store->SetFloat("volume", 0.75f));
        ASSERT_TRUE(store->SetString("gone", "x"));
        ASSERT_TRUE(store->DeleteKey("gone"));
        EXPECT_EQ(store->FilePath(), file_);
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("save"), SaveText(3));
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(IntegrityOf(file_), "ok");
}

TEST_F(PreferencesTest, DefaultOpenUsesTheDataDirectory) {
    const char* previous = std::getenv("STOCKPOT_DATA_DIR");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // The data directory does not exist yet, so opening has to create it along with the file.
    setenv("STOCKPOT_DATA_DIR", (dir_ / "data").c_str(), 1);

    Preferences::OpenResult result = Preferences::Open();
    // The variable is put back before the first assertion, because a failing ASSERT leaves the
    // function and would pass the changed value on to later tests.
    if (saved) {
        setenv("STOCKPOT_DATA_DIR", saved->c_str(), 1);
    } else {
        unsetenv("STOCKPOT_DATA_DIR");
    }
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.store->FilePath(), dir_ / "data" / Preferences::kFileName);
    EXPECT_TRUE(result.store->SetInt("x", 1));
    EXPECT_TRUE(fs::exists(dir_ / "data" / Preferences::kFileName));
}

TEST_F(PreferencesTest, UnusableDirectoryIsAnErrorValue) {
    WriteBytes(dir_ / "file", "not a directory");
    const Preferences::OpenResult result = Preferences::Open(dir_ / "file" / "sub");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error, "");
}

// Child side of the kill test: reports 0 once the store is open, then in a loop writes the save
// text, a numbered entry and the last counter, each its own transaction, and reports the counter
// through the pipe. Never returns.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, std::uint32_t first, int reportFd) {
    Preferences::OpenResult result = Preferences::Open(dir);
    if (!result.ok() || !result.warning.empty()) {
        // The child uses _exit so that it does not run the exit handlers or flush the output
        // buffers it inherited from the test process. The differing codes show up in the parent's
        // failure message.
        _exit(2);
    }
    Preferences& store = *result.store;
    // The first pass, at first - 1, writes nothing and reports 0, which tells the parent that the
    // store is open. Real counters start at 1, so 0 cannot be mistaken for one.
    for (std::uint32_t counter = first - 1;; ++counter) {
        // The order matters to the parent's checks: a kill between these transactions can leave
        // "last" behind the save text but not ahead of it.
        if (counter >= first && (!store.SetString("save", SaveText(counter)) ||
                                 !store.SetInt("n" + std::to_string(counter), static_cast<int>(counter)) ||
                                 !store.SetInt("last", static_cast<int>(counter)))) {
            _exit(3);
        }
        const std::uint32_t report = counter >= first ? counter : 0;
        // The report follows the three commits, so a counter seen in the pipe stands for writes
        // that must survive. A write this small enters the pipe whole or not at all.
        if (write(reportFd, &report, sizeof report) != sizeof report) {
            _exit(4);
        }
    }
}

TEST_F(PreferencesTest, CommittedWritesSurviveSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Most kills land in the write loop (timed from the child's "open" report); every fifth is
    // timed from the fork, so some land while the store is being opened and recovered.
    std::uniform_int_distribution<int> delayUs(0, 15000);
    std::uniform_int_distribution<int> earlyDelayUs(0, 5000);

    // Reports pile up over the rounds, so each reopening checks the entries of earlier rounds as
    // well as those of the latest.
    std::vector<std::uint32_t> reported;
    std::uint32_t next = 1;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir_, next, fds[1]);
        }
        // The parent must give up its copy of the write end; otherwise reading would not reach end
        // of file after the child dies, and the loop below would wait for ever.
        close(fds[1]);

        const bool early = round % 5 == 0;
        std::uint32_t counter = 0;
        if (!early) {
            // This blocks until the child's 0 arrives, so the delay is counted from an open store.
            ASSERT_EQ(read(fds[0], &counter, sizeof counter), static_cast<ssize_t>(sizeof counter));
        }
        // Collect reports until the chosen moment, kill, then take the reports already in the pipe:
        // those were committed before the kill as well.
        const auto killAt =
            Clock::now() + std::chrono::microseconds(early ? earlyDelayUs(random) : delayUs(random));
        bool killed = false;
        for (;;) {
            if (!killed && Clock::now() >= killAt) {
                kill(child, SIGKILL);
                killed = true;
            }
            pollfd waitFor{fds[0], POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
            // Rounding down to milliseconds turns the last fraction into a timeout of 0, so the
            // loop polls without sleeping and kills close to the chosen moment. After the kill the
            // wait is unlimited, ending with leftover reports or the closed pipe.
            poll(&waitFor, 1, killed ? -1 : static_cast<int>(std::max<long>(0, left.count())));
            // No event means the timeout ran out, so the loop goes back to look at the clock.
            if (waitFor.revents == 0) {
                continue;
            }
            const ssize_t got = read(fds[0], &counter, sizeof counter);
            if (got <= 0) {
                break;  // the child is gone and the pipe is drained
            }
            ASSERT_EQ(got, static_cast<ssize_t>(sizeof counter));
            if (counter != 0) {
                reported.push_back(counter);
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended through _exit had a failure of its own, and its code is printed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with status " << WEXITSTATUS(status);

        auto store = OpenClean();
        ASSERT_TRUE(store);
        for (std::uint32_t value : reported) {
            ASSERT_EQ(store->GetInt("n" + std::to_string(value), -1), static_cast<int>(value));
        }
        const int last = store->GetInt("last", 0);
        if (!reported.empty()) {
            // The stored counter may be ahead of the last report, because the kill can fall
            // between the commit and the write to the pipe.
            EXPECT_GE(last, static_cast<int>(reported.back()));
        }
        // The save text is one whole version, at least as new as the last reported counter.
        const std::string save = store->GetString("save");
        if (!save.empty()) {
            // Reads the digits after the 11-character prefix. The text rebuilt from that number
            // must then equal the stored one in full.
            const auto saved = static_cast<std::uint32_t>(std::atoi(save.c_str() + 11));
            EXPECT_TRUE(save == SaveText(saved)) << "the save text is torn near counter " << saved;
            if (!reported.empty()) {
                EXPECT_GE(saved, reported.back());
            }
        }
        store.reset();
        ASSERT_EQ(IntegrityOf(file_), "ok");
        // Numbering goes on after the last finished counter: with 57 stored, the next child starts
        // at 58. If 58 had already been partly written before the kill, it is written again with
        // the same values.
        next = static_cast<std::uint32_t>(std::max(last, 0)) + 1;
    }
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_GT(reported.size(), 0u) << "no write committed before any kill";
}

TEST_F(PreferencesTest, FailedWriteKeepsWhatWasStored) {
    // The size limit and the ignored signal apply to a whole process, so they are confined to a
    // child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The write fails the way a full disk does: the file size limit stops the log growing.
        Preferences::OpenResult result = Preferences::Open(dir_);
        if (!result.ok() || !result.store->SetString("save", "old")) {
            _exit(2);
        }
        // By default this signal ends the process when a file would pass its limit. Ignored, it
        // lets the write fail with an error that SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(3);
        }
        // The value is 1 MiB against a limit of 64 KiB, so it cannot fit. The earlier "old" went
        // in before the limit was set.
        if (result.store->SetString("save", std::string(1 << 20, 'n'))) {
            _exit(4);  // reported success
        }
        if (result.store->LastError().empty()) {
            _exit(5);
        }
        // The same open store must still serve the old value after the failure, not just a
        // reopened one.
        if (result.store->GetString("save") != "old") {
            _exit(6);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("save"), "old");
    EXPECT_EQ(IntegrityOf(file_), "ok");
}

TEST_F(PreferencesTest, AReadThatFailsIsAnErrorNotAMissingEntry) {
    auto store = OpenClean();
    ASSERT_TRUE(store->SetString("save", "kept"));
    EXPECT_TRUE(store->Find("save").found);
    // For a key that is simply absent the error stays empty; a failed read also has found as
    // false, so the error text is what tells the two apart.
    const Preferences::Lookup missing = store->Find("other");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.error, "");
    // Another program takes the table away under the open store: reads now fail.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE preferences", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const Preferences::Lookup failed = store->Find("save");
    EXPECT_FALSE(failed.found);
    EXPECT_NE(failed.error, "");
}

TEST_F(PreferencesTest, KeysByPrefixAndAReadOnlyFile) {
    auto store = OpenClean();
    // The keys go in unsorted while the expected list is in ascending order. "save" is shorter
    // than the prefix and "save%damaged" differs from it at the fifth character, so neither
    // belongs in the result.
    for (const char* key : {"save.damaged-2", "save", "save.damaged-1", "save%damaged", "other"}) {
        ASSERT_TRUE(store->SetString(key, "x"));
    }
    EXPECT_EQ(store->KeysStartingWith("save.damaged-"),
              (std::vector<std::string>{"save.damaged-1", "save.damaged-2"}));
    std::string why;
    EXPECT_TRUE(store->Writable(why));
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
    // The store was opened while the file could be written, so the answer has to reflect the
    // file's present permissions.
    EXPECT_FALSE(store->Writable(why));
    EXPECT_EQ(why, "the saved data is read-only");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
}

// Holds a lock on the file from another connection for `holdMs`, as another process would.
class LockHolder {
  public:
    // The SQL must leave a transaction open, since the thread ends it with COMMIT. The lock is
    // already held when the constructor returns, so whatever the test does next meets it.
    LockHolder(const fs::path& file, const char* lockSql, int holdMs) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, lockSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        thread_ = std::thread([this, holdMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        });
    }
    ~LockHolder() {
        // The thread still uses the connection until its COMMIT is done, so it is joined before
        // the connection is closed.
        thread_.join();
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_ = nullptr;
    std::thread thread_;
};

TEST_F(PreferencesTest, WaitsForAnotherHolderOfTheFile) {
    using std::chrono::milliseconds;
    // A file in rollback-journal mode exclusively locked by someone else: opening waits.
    {
        // The table is created and committed before the exclusive transaction begins; the row is
        // inside it, so "first" can be read only once the holder has committed.
        LockHolder holder(file_,
                          "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                          "BEGIN EXCLUSIVE; INSERT INTO preferences VALUES ('other', 'first');",
                          300);
        const auto start = Clock::now();
        Preferences::OpenResult result = Preferences::Open(dir_);
        // The holder's 300 ms begin before the start time is taken, so the measured wait can be a
        // little shorter; 200 ms leaves room for that.
        EXPECT_GE(Clock::now() - start, milliseconds(200));
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.warning, "");
        EXPECT_EQ(result.store->GetString("other"), "first");
    }
    // An open store whose writer lock is held elsewhere: the write waits, then succeeds.
    auto store = OpenClean();
    ASSERT_TRUE(store);
    {
        // BEGIN IMMEDIATE takes the writer's lock at once and keeps it until the COMMIT.
        LockHolder holder(file_, "BEGIN IMMEDIATE; INSERT INTO preferences VALUES ('other2', 'second');",
                          300);
        const auto start = Clock::now();
        EXPECT_TRUE(store->SetString("mine", "value")) << store->LastError();
        EXPECT_GE(Clock::now() - start, milliseconds(200));
    }
    EXPECT_EQ(store->GetString("mine"), "value");
    EXPECT_EQ(store->GetString("other2"), "second");
}

// A sound store file with enough entries to span many pages, closed (its log checkpointed).
std::string MakeRealDatabase(const fs::path& dir) {
    Preferences::OpenResult result = Preferences::Open(dir);
    EXPECT_TRUE(result.ok()) << result.error;
    // 300 values of 300 characters come to 90,000 bytes before keys and overhead, which is more
    // than twenty blocks of 4096 bytes.
    for (int i = 0; i < 300; ++i) {
        EXPECT_TRUE(result.store->SetString("key" + std::to_string(i), std::string(300, 'v')));
    }
    result.store.reset();
    return ReadBytes(dir / Preferences::kFileName);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideAndReplaced) {
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures, so each one receives the
        // directory as an argument.
        void (*damage)(const fs::path& dir);
        bool withLog = false;  // the damaged file has a write-ahead log, which must go with it
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& dir) {
             std::string bytes(8192, '\0');
             // The fixed seed gives the same garbage on each run.
             std::mt19937 random(1);
             for (char& c : bytes) {
                 c = static_cast<char>(random());
             }
             WriteBytes(dir / Preferences::kFileName, bytes);
         }},
        {"text file",
         [](const fs::path& dir) { WriteBytes(dir / Preferences::kFileName, "{\"save\": 1}\n"); }},
        {"truncated to half",
         [](const fs::path& dir) {
             const std::string real = MakeRealDatabase(dir);
             WriteBytes(dir / Preferences::kFileName, real.substr(0, real.size() / 2));
         }},
        {"truncated inside the header",
         [](const fs::path& dir) {
             const std::string real = MakeRealDatabase(dir);
             // SQLite's file header is 100 bytes long, so 60 bytes cut it short.
             WriteBytes(dir / Preferences::kFileName, real.substr(0, 60));
         }},
        {"page overwritten",
         [](const fs::path& dir) {
             std::string real = MakeRealDatabase(dir);
             // Overwrites bytes 12288 to 16383, the fourth block of 4096, and leaves the file's
             // header and length as they were.
             std::fill(real.begin() + 3 * 4096, real.begin() + 4 * 4096, '\x5a');
             WriteBytes(dir / Preferences::kFileName, real);
         }},
        {"entry altered inside a sound page",
         [](const fs::path& dir) {
             // Every page still parses; only the check of the key index against the rows sees it.
             std::string real = MakeRealDatabase(dir);
             // Both keys are six characters long, so no other byte moves. One copy of the key
             // changes, and the other copy no longer agrees with it.
             real.replace(real.find("key150"), 6, "key999");
             WriteBytes(dir / Preferences::kFileName, real);
         }},
        {"garbage with the log of an earlier file",
         [](const fs::path& dir) {
             // The log holds a later version of the table's page but not the header page, so the
             // garbage header is seen, and the log would be replayed into a fresh file left beside it.
             Preferences::Open(dir).store->SetString("first", "checkpointed");
             std::string log;
             {
                 Preferences::OpenResult result = Preferences::Open(dir);
                 EXPECT_TRUE(result.store->SetString("stale", "from the log"));
                 // The log is copied while the store is open, because SQLite folds it into the
                 // main file and removes it when the last connection closes. It is put back by
                 // hand below.
                 log = ReadBytes(dir / "preferences.sqlite3-wal");
                 EXPECT_FALSE(log.empty());
             }
             WriteBytes(dir / Preferences::kFileName, std::string(4096, 'x'));
             WriteBytes(dir / "preferences.sqlite3-wal", log);
         },
         true},
        {"another program's table",
         [](const fs::path& dir) {
             sqlite3* db = nullptr;
             sqlite3_open((dir / Preferences::kFileName).c_str(), &db);
             // This is a valid SQLite file whose table has the right name but other columns, so a
             // check of the file's soundness alone would accept it.
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT); INSERT INTO preferences VALUES ('x')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty directory means that the set-aside files found below come from
        // this case.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.damage(dir_);
        // The damaged bytes are recorded before opening, since afterwards the same path holds the
        // replacement.
        const std::string damagedBytes = ReadBytes(file_);
        const std::string damagedLog = c.withLog ? ReadBytes(dir_ / "preferences.sqlite3-wal") : "";

        Preferences::OpenResult result = Preferences::Open(dir_);
        ASSERT_TRUE(result.ok()) << result.error;
        const std::vector<fs::path> aside = SetAsideFiles();
        ASSERT_GE(aside.size(), 1u);
        EXPECT_NE(result.warning.find(aside.front().string()), std::string::npos) << result.warning;
        EXPECT_TRUE(ReadBytes(aside.front()) == damagedBytes) << "the set-aside file was changed";
        if (c.withLog) {
            ASSERT_EQ(aside.size(), 2u);
            // The log keeps the set-aside file's name with "-wal" added, the pairing by which
            // SQLite finds a log.
            EXPECT_EQ(aside[1], aside.front().string() + "-wal");
            EXPECT_TRUE(ReadBytes(aside[1]) == damagedLog) << "the set-aside log was changed";
        } else {
            EXPECT_EQ(aside.size(), 1u);
        }

        // The fresh store is empty, sound and usable, and opens cleanly next time.
        EXPECT_FALSE(result.store->HasKey("stale"));
        // The undamaged databases held "key1", so finding it would mean that old contents had been
        // carried over.
        EXPECT_FALSE(result.store->HasKey("key1"));
        EXPECT_TRUE(result.store->SetString("fresh", "yes"));
        result.store.reset();
        EXPECT_EQ(IntegrityOf(file_), "ok");
        auto again = OpenClean();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetString("fresh"), "yes");
        // The list is unchanged, so the second opening accepted the fresh file and set nothing
        // more aside.
        EXPECT_EQ(SetAsideFiles(), aside);
    }
}

TEST_F(PreferencesTest, RepeatedDamageKeepsEverySetAsideFile) {
    WriteBytes(file_, "first damage");
    // The result is a temporary, so its store is closed at the end of the statement, before the
    // next damage overwrites the file.
    EXPECT_NE(Preferences::Open(dir_).warning, "");
    WriteBytes(file_, "second damage");
    EXPECT_NE(Preferences::Open(dir_).warning, "");

    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // The contents are sorted so that the comparison does not depend on which set-aside name comes
    // first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

}  // namespace
}  // namespace engine
