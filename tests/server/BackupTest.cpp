// `stockpot-server backup`: a copy of a SQLite database taken while the server writes to it, which
// a new server then serves; and the backups it refuses to make.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <httplib.h>

#include "server/ServerTest.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

namespace fs = std::filesystem;

// Helpers for finding the database file and what lies beside it. They take database_ to be a
// sqlite: address, which holds because the suite is instantiated for that backend alone.
class BackupTest : public ServerTest {
  protected:
    // Cuts the scheme off by its length without comparing it: sqlite:/tmp/a.db gives /tmp/a.db.
    std::string DatabaseFile() const { return database_.substr(std::string_view("sqlite:").size()); }
    fs::path Folder() const { return fs::path(DatabaseFile()).parent_path(); }

    // Leftovers of an unfinished backup beside the database.
    std::vector<std::string> PartialFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            if (entry.path().filename().string().find(".partial-") != std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }
};

// Binary mode keeps the bytes as they are, which the comparisons before and after a command rely
// on. A file that cannot be opened reads as empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int SavedNumber(const Answer& login) {
    // Exceptions are turned off, so text that is not JSON gives a discarded value, which is no
    // object and ends as -1. That lies below any number uploaded here and fails the lower bound in
    // the test.
    nlohmann::json saved = nlohmann::json::parse(
        ServerTest::FromBase64(login.json[wire::kKeyConfig].get<std::string>()), nullptr, false);
    return saved.is_object() && saved.contains("n") ? saved["n"].get<int>() : -1;
}

TEST_P(BackupTest, BackupTakenDuringUploadsServesEverythingSavedBeforeIt) {
    // Enough data that the copy takes many small steps while the uploads go on.
    std::vector<Account> filled;
    std::string bulk(60000, 'x');
    for (int i = 0; i < 12; ++i) {
        filled.push_back(Register());
        // The index at the end makes each of the twelve saves different, so an account restored
        // with another's data would be noticed.
        ASSERT_EQ(Upload(filled.back(), R"({"bulk":")" + bulk + std::to_string(i) + R"("})").Code(),
                  wire::kSuccess);
    }
    Account kept = Register();
    ASSERT_EQ(Upload(kept, R"({"kept":"before the backup"})").Code(), wire::kSuccess);
    Account busy = Register();

    // Uploads of a rising number, each acknowledged before the next is sent.
    std::atomic<int> acknowledged{0};
    // A number is stored in sent before its request and in acknowledged after its answer, so
    // acknowledged never runs ahead of sent. The number found in the backup has to lie between the
    // two.
    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    std::thread uploads([&] {
        httplib::Client client(Server().Host(), Server().Port());
        client.set_read_timeout(30, 0);
        // The deadline and the limit on n end the thread even when stop is never set.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int n = 1; n <= 100000 && !stop.load() && std::chrono::steady_clock::now() < deadline; ++n) {
            sent.store(n);
            std::string body = FormEncode({{wire::kFieldUserId, std::to_string(busy.userid)},
                                           {wire::kFieldToken, busy.token},
                                           {wire::kFieldJson, Base64(R"({"n":)" + std::to_string(n) + "}")}});
            auto answer =
                client.Post(std::string(wire::kUpload.path), body, std::string(wire::kFormContentType));
            if (!answer || answer->status != 200) {
                break;
            }
            acknowledged.store(n);
        }
    });
    while (acknowledged.load() < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::string backup = DatabaseFile() + ".backup";
    // Read before the command starts, so every upload up to this number, at least 20 of them, was
    // answered before the backup began and must be in it.
    int before = acknowledged.load();
    std::string output;
    int status = Command({"backup", "--to", backup, "--pages-per-step", "4"}, &output);
    // Read once the command has returned and before the uploads are stopped. A number sent later
    // cannot be in the copy, which makes this the upper bound.
    int lastSent = sent.load();
    stop.store(true);
    // The thread is joined ahead of the first assertion that can leave the test: destroying a
    // std::thread that is still joinable would terminate the whole program.
    uploads.join();
    ASSERT_EQ(status, 0) << output;
    // The copy reads one snapshot: it never starts over when the server writes between two steps.
    long pages = 0;
    long bytes = 0;
    long steps = 0;
    // sscanf returns how many values it converted, so 3 means that the line had the expected form
    // and all counts are set.
    ASSERT_EQ(
        std::sscanf(output.c_str(), "backed up %ld pages (%ld bytes) in %ld steps", &pages, &bytes, &steps),
        3)
        << output;
    EXPECT_GT(pages, 100) << "too small a database to take many steps";
    // At four pages a step, 400 pages may take at most 102 steps. The two extra leave room for a
    // partial last step and one more; copying again from the start would go well beyond that.
    EXPECT_LE(steps, pages / 4 + 2) << output;
    // Upload before + 1 may already have been under way when before was read, so only a number
    // above it shows that the server took new uploads during the backup.
    EXPECT_GT(lastSent, before + 1) << "no upload went on while the backup was taken";
    EXPECT_TRUE(PartialFiles().empty());
    ASSERT_EQ(Server().Stop(), 0);

    // The first server has stopped by now. From here on the copy stands in for the database, and
    // the logins are sent to the new server explicitly.
    database_ = "sqlite:" + backup;
    testsupport::ServerProcess& restored = Start();
    Answer keptLogin = Login(kept, &restored);
    ASSERT_EQ(keptLogin.Code(), wire::kSuccess) << keptLogin.body;
    EXPECT_EQ(FromBase64(keptLogin.json[wire::kKeyConfig].get<std::string>()),
              R"({"kept":"before the backup"})");
    Answer busyLogin = Login(busy, &restored);
    ASSERT_EQ(busyLogin.Code(), wire::kSuccess) << busyLogin.body;
    int n = SavedNumber(busyLogin);
    // With 25 acknowledged before the command and 60 sent by its end, any number from 25 to 60 is
    // right; which one depends on when the snapshot was taken.
    EXPECT_GE(n, before) << "an upload acknowledged before the backup is missing from it";
    EXPECT_LE(n, lastSent);
    for (std::size_t i = 0; i < filled.size(); ++i) {
        Answer login = Login(filled[i], &restored);
        EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()),
                  R"({"bulk":")" + bulk + std::to_string(i) + R"("})");
    }
}

TEST_P(BackupTest, RefusesBackupsThatWouldLoseOrHideData) {
    std::string folder = Folder().string();
    std::string existing = folder + "/existing.backup";
    std::ofstream(existing) << "an older backup";
    std::string inUse = folder + "/in-use.db";
    std::ofstream(inUse) << "a database";
    // The -wal file beside it is what makes this database count as in use, and --force must not
    // override that.
    std::ofstream(inUse + "-wal") << "its log";
    std::string garbage = folder + "/garbage.db";
    std::ofstream(garbage) << "this file is not a database, only some text";

    struct Case {
        const char* what;
        std::string db;  // empty: the test's own database
        std::vector<std::string> args;
        int status;
        std::string says;
        std::string untouched;  // a file that must keep its bytes
        std::string absent;     // a file that must not appear
    };
    // Status 2 goes with a request refused for its target, its address or a lacking option. Status
    // 1 goes with a database that is missing or unreadable as one, or a target folder that does
    // not exist. The missing database must also not be created by the attempt to open it.
    const std::vector<Case> cases{
        {"an existing target", "", {"--to", existing}, 2, "exists already", existing, ""},
        {"the database itself", "", {"--to", DatabaseFile(), "--force"}, 2, "the database itself", "", ""},
        {"a database in use", "", {"--to", inUse, "--force"}, 2, "wal", inUse, ""},
        {"a folder", "", {"--to", folder, "--force"}, 2, "folder", "", ""},
        {"no --to", "", {}, 2, "--to is required", "", ""},
        {"PostgreSQL",
         "postgresql://nobody@127.0.0.1:1/none",
         {"--to", folder + "/pg"},
         2,
         "pg_dump",
         "",
         folder + "/pg"},
        {"an address of no kind", "mysql://x", {"--to", folder + "/m"}, 2, "sqlite:FILE", "", folder + "/m"},
        {"a missing database",
         "sqlite:" + folder + "/missing.db",
         {"--to", folder + "/b1"},
         1,
         "no database file",
         "",
         folder + "/missing.db"},
        {"a file that is no database",
         "sqlite:" + garbage,
         {"--to", folder + "/b2"},
         1,
         "not a database",
         garbage,
         folder + "/b2"},
        {"a missing folder", "", {"--to", folder + "/no/such/folder/b3"}, 1, "does not exist", "", ""},
    };
    for (const Case& c : cases) {
        // Taken before the command runs, to be compared with the bytes afterwards.
        std::string before = c.untouched.empty() ? "" : ReadAll(c.untouched);
        std::vector<std::string> args{"backup", "--db", c.db.empty() ? database_ : c.db};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        // These checks do not stop the loop, so one failing case still lets the others run.
        EXPECT_EQ(testsupport::ServerProcess::RunCommand(args, &output), c.status)
            << c.what << ": " << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.what << ": " << output;
        if (!c.untouched.empty()) {
            EXPECT_EQ(ReadAll(c.untouched), before) << c.what;
        }
        if (!c.absent.empty()) {
            EXPECT_FALSE(fs::exists(c.absent)) << c.what;
        }
        // Looks only in the folder of the test's own database, where most of the targets lie too.
        EXPECT_TRUE(PartialFiles().empty()) << c.what;
    }

    // --force replaces an older backup with a whole one.
    std::string output;
    // The same target was refused without --force in the first case, and its old text must now be
    // gone.
    ASSERT_EQ(Command({"backup", "--to", existing, "--force"}, &output), 0) << output;
    // A SQLite file begins with 16 bytes, the last of them zero. The length is given because a
    // string built from the literal alone would stop before that zero.
    EXPECT_TRUE(ReadAll(existing).starts_with(std::string("SQLite format 3\0", 16)));
    EXPECT_EQ(testsupport::ServerProcess::RunCommand({"--help"}, &output), 0);
    EXPECT_NE(output.find("backup --db sqlite:FILE --to BACKUP"), std::string::npos) << output;
}

// Only SQLite is listed, as the command refuses a PostgreSQL address and names pg_dump instead.
INSTANTIATE_TEST_SUITE_P(Backends, BackupTest, ::testing::Values(Backend::kSqlite), BackendName);

}  // namespace
}  // namespace servertest
