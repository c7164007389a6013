// stockpot-sim as its users run it: the real program, its output and its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/CommandRun.h"

namespace {

using SimRun = testsupport::CommandRun;
using testsupport::RunCommand;

// The redirect puts error messages into the same text as normal output, so the line counts below
// cover both streams. Arguments are joined in unquoted, so a path with a space would be split.
SimRun Sim(const std::string& arguments) {
    return RunCommand(std::string(STOCKPOT_SIM) + " " + arguments + " 2>&1");
}

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1. Expecting one line
// therefore also expects it to be ended.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Gives each test its own folder, made before the test and removed with everything in it
// afterwards. The process id and the test name in the path keep parallel runs from sharing files.
class SimCliTest : public ::testing::Test {
  protected:
    // The test's name can be read here because the framework builds a new fixture for each test
    // while that test is the current one.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("stockpot-sim-test-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the
    // end of its statement, so the text is written before a program is started on the path.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(SimCliTest, HelpAndBadCommandLines) {
    const SimRun help = Sim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("check-save FILE"), std::string::npos);

    // Covers a missing or unknown command, missing and surplus arguments, an option the command
    // does not take, a value that is no number, a reversed range and numbers below the lowest
    // allowed.
    for (const char* args :
         {"", "dance", "table", "table pantry", "check-save", "fresh-record --floors 3",
          "table kitchen --from x", "table kitchen --from 5 --to 2", "table kitchen --floor -1",
          "table kitchen --from 0", "table floors --idle -5", "check-save a b"}) {
        const SimRun r = Sim(args);
        EXPECT_EQ(r.status, 1) << args;
        // With no arguments at all only the status is checked; the other command lines must also
        // give exactly one line.
        if (*args != '\0') {
            EXPECT_EQ(Lines(r.out), 1) << args << ": " << r.out;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(r.out.rfind("stockpot-sim: ", 0), 0u) << r.out;
        }
    }
}

TEST_F(SimCliTest, AFreshRecordPassesCheckSave) {
    const SimRun fresh = Sim("fresh-record");
    ASSERT_EQ(fresh.status, 0) << fresh.out;
    const auto record = nlohmann::json::parse(fresh.out);
    // The number of top-level fields in a saved record; adding or removing one means changing it
    // here.
    EXPECT_EQ(record.size(), 10u);

    // The store maps keys to texts, so the record goes in as a string and dump escapes its
    // quotation marks.
    const std::string store = nlohmann::json{{"stockpot.game", fresh.out}}.dump();
    const std::string path = Write("store.json", store);
    const SimRun check = Sim("check-save " + path);
    ASSERT_EQ(check.status, 0) << check.out;
    // Compares parsed values, so spacing and layout may differ between the two commands.
    EXPECT_EQ(nlohmann::json::parse(check.out), record);
}

TEST_F(SimCliTest, CheckSaveSaysWhyASaveCannotBeLoaded) {
    struct Case {
        std::string file;  // empty: a file that does not exist
        std::string says;
    };
    // Goes from the outside in: no file, no JSON, no saved game under the key, a field of the
    // wrong type, and an empty restaurant list. The record is JSON inside a JSON string, hence the
    // escaped quotation marks.
    const Case cases[] = {
        {"", "cannot be read"},
        {"not json", "not a store text"},
        {R"({"other":"x"})", "holds no saved game under 'stockpot.game'"},
        {R"({"stockpot.game":"{\"cash\":\"lots\"}"})", "cannot be loaded: cash: expected a number"},
        {R"({"stockpot.game":"{\"restaurant\":[]}"})", "restaurant: the list is empty"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = c.file.empty() ? (dir / "missing.json").string()
                                                : Write("case" + std::to_string(i++) + ".json", c.file);
        const SimRun r = Sim("check-save " + path);
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// A repaired save still counts as loadable: the status stays 0, and the output holds both the
// repair message and the record.
TEST_F(SimCliTest, CheckSaveSaysWhatWasRepaired) {
    const std::string path =
        Write("store.json", R"({"stockpot.game":"{\"targetRestaurant\":4,\"cash\":12}"})");
    const SimRun r = Sim("check-save " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("stockpot-sim: repaired: targetRestaurant: 4 names no restaurant"),
              std::string::npos)
        << r.out;
    // Looks at the text because the output also carries the repair line and so is not JSON as a
    // whole. The integer 12 comes back written as 12.0.
    EXPECT_NE(r.out.find("\"cash\": 12.0"), std::string::npos) << r.out;
}

TEST_F(SimCliTest, TablesHaveAHeaderAndOneRowPerLevelOrFloor) {
    const SimRun kitchen = Sim("table kitchen --floor 2 --from 1 --to 10");
    ASSERT_EQ(kitchen.status, 0) << kitchen.out;
    // Both ends of the range are included: levels 1 to 10 make ten rows, and the header makes
    // eleven.
    EXPECT_EQ(Lines(kitchen.out), 11);
    EXPECT_EQ(
        kitchen.out.substr(0, kitchen.out.find('\n')),
        "level,price,diamonds,transporter,walkingSpeed,workingSpeed,totalExtraction,transporterCapacity");

    for (const char* station : {"elevator", "restaurant"}) {
        const SimRun r = Sim(std::string("table ") + station + " --from 1 --to 3");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(Lines(r.out), 4);
    }
    const SimRun floors = Sim("table floors --idle 50");
    ASSERT_EQ(floors.status, 0) << floors.out;
    EXPECT_EQ(floors.out.substr(0, floors.out.find('\n')), "floor,cashPrice,diamondPrice");
    EXPECT_GE(Lines(floors.out), 21);  // the header and one row per floor
}

// The tuning here is valid JSON with an empty section, so the failure comes from the missing
// field, and the message must name it by its full path.
TEST_F(SimCliTest, ABrokenTuningStopsWithTheFieldAndTheRule) {
    const std::string path = Write("config.json", R"({"general": {}})");
    const SimRun r = Sim("fresh-record --config " + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out), 1) << r.out;
    EXPECT_NE(r.out.find("general.dataName"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST_F(SimCliTest, PlayWritesASaveThatCheckSaveReadsAndTheNextPlayContinues) {
    const std::string save = (dir / "run.json").string();
    const std::string csv = (dir / "run.csv").string();
    // 0.2 hours is 720 seconds, long enough to pass the ten-minute mark once. That is why the
    // output shows 0:10:00 and the first CSV row starts with 600.
    const SimRun first = Sim("play --hours 0.2 --seed 3 --save " + save + " --csv " + csv);
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("0:10:00  cash "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("x real time"), std::string::npos);
    std::ifstream lines(csv);
    std::string header, row;
    std::getline(lines, header);
    EXPECT_EQ(header, "time_s,cash,diamonds,floors,elevator_level,restaurant_level,idle_income,managers");
    ASSERT_TRUE(std::getline(lines, row));
    EXPECT_EQ(row.rfind("600,", 0), 0u) << row;

    const SimRun check = Sim("check-save " + save);
    ASSERT_EQ(check.status, 0) << check.out;
    const auto record = nlohmann::json::parse(check.out);
    // The kitchen list has one element per floor, so its length serves as the floor count to
    // compare with the next run.
    const std::size_t floors = record["restaurant"][0]["kitchen"].size();
    EXPECT_GE(floors, 1u);

    const SimRun second = Sim("play --hours 0.2 --seed 3 --save " + save);
    ASSERT_EQ(second.status, 0) << second.out;
    const auto later = nlohmann::json::parse(Sim("check-save " + save).out);
    EXPECT_GE(later["restaurant"][0]["kitchen"].size(), floors);
    // The second run may buy no floor, but the saved time must move on. The values are compared as
    // text, which relies on their format sorting in time order.
    EXPECT_GT(later["restaurant"][0]["dateTime"].get<std::string>(),
              record["restaurant"][0]["dateTime"].get<std::string>());
}

TEST_F(SimCliTest, PlayAfterTimeAwayPaysTheIdleIncomeForTheTimeCounted) {
    const std::string save = (dir / "away.json").string();
    ASSERT_EQ(Sim("play --hours 0.2 --seed 5 --save " + save).status, 0);
    const auto record = nlohmann::json::parse(Sim("check-save " + save).out);
    const double idle = record["restaurant"][0]["idleCash"].get<double>();
    const int adBoost = record["restaurant"][0]["boost"]["boostRemaining"].get<int>();
    // With no idle income the expected payment would be zero, and the comparison below would prove
    // nothing.
    ASSERT_GT(idle, 0.0);
    ASSERT_GT(adBoost, 7200);  // the bot keeps the ad boost running: it runs through the absence

    const SimRun away = Sim("play --hours 0.01 --seed 5 --away 7200 --save " + save);
    ASSERT_EQ(away.status, 0) << away.out;
    const std::size_t at = away.out.find("offline: 7200 ");
    ASSERT_NE(at, std::string::npos) << away.out;
    // 14 is the length of "offline: 7200 ", so the conversion starts at the amount. An idle income
    // of 1.5 would have to pay 1.5 * 7200 * 4 = 43200.
    const double paid = std::stod(away.out.substr(at + 14));
    // Two hours of idle income, doubled by the ad boost that ran, and doubled again by the
    // advert the bot watches on the panel.
    EXPECT_DOUBLE_EQ(paid, idle * 7200 * 2 * 2);
    EXPECT_EQ(Sim("play --hours 0.01 --away -5").status, 1);
}

TEST_F(SimCliTest, PlayRefusesADamagedSaveFileAndLeavesItAsItIs) {
    // An empty file, text that is no JSON, a game that is not a string, a wrong field type, an
    // empty restaurant list, and a store cut off in the middle.
    const std::string cases[] = {
        "",
        "not a store",
        R"({"stockpot.game": 3})",
        R"({"stockpot.game":"{\"cash\":\"lots\"}"})",
        R"({"stockpot.game":"{\"restaurant\":[]}"})",
        R"({"stockpot.game":"{\"cash\":)",
    };
    int i = 0;
    for (const std::string& text : cases) {
        const std::string path = Write("damaged" + std::to_string(i++) + ".json", text);
        const SimRun r = Sim("play --hours 0.01 --save " + path);
        EXPECT_EQ(r.status, 1) << text << ": " << r.out;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find("it is left as it is"), std::string::npos) << r.out;
        // Reads the file back in binary and compares every byte, so even a rewrite with the same
        // meaning would fail.
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

TEST_F(SimCliTest, ASecondRunOnOneSaveFileIsRefused) {
    const std::string path = (dir / "save.json").string();
    const std::string lock = path + ".lock";
    // The test takes the lock itself, on the save's path with .lock added, and holds it through
    // the open descriptor while the program runs.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock held elsewhere fail at once instead of hanging the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // as a running game holds it
    const SimRun r = Sim("play --hours 0.01 --save " + path);
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("the game is already running on " + path), std::string::npos) << r.out;
    // The refusal has to come before anything is saved, so no save file may appear.
    EXPECT_FALSE(std::filesystem::exists(path));
    // Closing the descriptor gave up the lock, so the same command must now succeed, although this
    // test never deletes the lock file.
    EXPECT_EQ(Sim("play --hours 0.01 --save " + path).status, 0);
}

#ifdef STOCKPOT_GAME
TEST_F(SimCliTest, TheGameRefusesToRunTwiceOnOneDataFolder) {
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    const int fd = ::open((data / "stockpot.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The settings before the program's name apply to this one command, and SDL's dummy video
    // driver needs no display. STOCKPOT_GAME must be a string literal, since it is joined to its
    // neighbours by the compiler.
    const std::string command =
        "STOCKPOT_DATA_DIR=" + data.string() + " SDL_VIDEODRIVER=dummy " STOCKPOT_GAME " 2>&1";
    const auto [status, out] = RunCommand(command);
    ::close(fd);
    EXPECT_EQ(status, 1) << out;
    // An exact comparison: nothing else may be printed on either stream. The missing database
    // below shows that the game stopped before creating its preferences.
    EXPECT_EQ(out, "stockpot: the game is already running on " + data.string() + "; close it first\n");
    EXPECT_FALSE(std::filesystem::exists(data / "preferences.sqlite3"));
}

TEST_F(SimCliTest, TheGamesScreenshotCarriesTheScreenCheck) {
    const std::filesystem::path png = dir / "check.png";
    // The order of the redirects matters: errors first go to where output is being captured, then
    // normal output is thrown away. The other way round both would be lost.
    const std::string command = "STOCKPOT_DATA_DIR=" + (dir / "data").string() +
                                " SDL_AUDIODRIVER=dummy " STOCKPOT_GAME " --screenshot " + png.string() +
                                " --frames 30 --check 2>&1 >/dev/null";
    const auto [status, out] = RunCommand(command);
    EXPECT_EQ(status, 0) << out;
    // A fresh game shows nothing to find; the last line says over how many texts it looked.
    EXPECT_NE(out.find("check: 0 findings over "), std::string::npos) << out;
    EXPECT_EQ(out.find("check: \""), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(png));
}
#endif

TEST_F(SimCliTest, PlayRefusesBadHours) {
    // Hours may be missing, zero, negative or no number. The last two are refused for their size:
    // other tests play 0.2 hours, so a fraction alone is accepted.
    for (const char* args : {"play", "play --hours 0", "play --hours -1", "play --hours x", "play --seed 2",
                             "play --hours 1e14", "play --hours 720.5"}) {
        const SimRun r = Sim(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
    }
}

}  // namespace
