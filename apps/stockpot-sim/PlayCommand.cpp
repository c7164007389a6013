#include "PlayCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Bot.h"
#include "GameTimeClock.h"
#include "SimArgs.h"
#include "bridge/LocalStore.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/TextFile.h"
#include "game/boosts/OfflinePopup.h"
#include "game/chain/RestaurantController.h"
#include "game/data/Configuration.h"
#include "game/data/DataManager.h"
#include "game/data/DatabaseJson.h"
#include "game/rules/GameUtilities.h"
#include "game/scene/GameScene.h"
#include "store/PlayerPerfsDataMgr.h"

namespace sim {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kBotEveryFrames = 30;           // the bot looks twice a second
constexpr int kReportEverySeconds = 10 * 60;  // one line per ten simulated minutes
constexpr double kMostHours = 720;            // a month of play, far below a frame count overflow
// A fresh run starts at a fixed moment, so two runs with one seed play the same game.
constexpr engine::Clock::TimePoint kFreshStart{std::chrono::seconds{1798761600}};  // 2027-01-01

std::string Clock(double seconds) {
    const long s = std::lround(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

// When the saved game was last saved, so a continued run picks up from that moment.
std::optional<engine::Clock::TimePoint> SavedAt(const std::string& storeText,
                                                const game::Configuration& config) {
    shell::PlayerPerfsDataMgr store;
    if (!store.LoadFromJson(storeText)) {
        return std::nullopt;
    }
    const auto saved = store.dataModel->GetObject(config.general.dataName);
    if (!saved) {
        return std::nullopt;
    }
    const auto read = game::DatabaseJson::Read(*saved, config, "");
    if (!read.database) {
        return std::nullopt;
    }
    return engine::DateTimeText::Parse(read.database->played().dateTime);
}

// Whether the store text holds a saved game the game can load (repaired or not): an absent one
// starts a new game; one that cannot be loaded would be set aside, which a run must not do to a
// player's file.
bool Loadable(const std::string& storeText, const game::Configuration& config, std::string& error) {
    shell::PlayerPerfsDataMgr store;
    store.LoadFromJson(storeText);
    const auto saved = store.dataModel->GetObject(config.general.dataName);
    if (!saved) {
        return true;
    }
    const auto read = game::DatabaseJson::Read(*saved, config, "");
    if (!read.database) {
        error = "the saved game cannot be loaded: " + read.error;
        return false;
    }
    return true;
}

}  // namespace

bool PlayCommand::Parse(const SimArgs& args, Options& options, std::string& error) {
    long long seed = 1;
    if (!args.DoubleOption("hours", -1, options.hours, error) || !args.IntOption("seed", 1, seed, error)) {
        return false;
    }
    if (!(options.hours > 0) || options.hours > kMostHours) {
        error = "play needs --hours H with H above 0 and at most 720";
        return false;
    }
    if (!args.IntOption("away", 0, options.awaySeconds, error)) {
        return false;
    }
    if (options.awaySeconds < 0) {
        error = "--away takes the seconds the game was closed, 0 or more";
        return false;
    }
    options.seed = static_cast<unsigned long long>(seed);
    options.savePath = args.Option("save").value_or("");
    options.csvPath = args.Option("csv").value_or("");
    return true;
}

bool PlayCommand::Run(const Options& options, const game::Configuration& config, std::ostream& out,
                      std::string& error) {
    // The save file is the player's: one run at a time on it, and one that cannot be read is
    // refused and left as it is rather than replaced by a fresh game.
    std::string storeText;
    std::unique_ptr<engine::InstanceLock> lock;
    if (!options.savePath.empty()) {
        lock = bridge::LocalStore::Lock(options.savePath + bridge::LocalStore::kFileLockSuffix,
                                        options.savePath, error);
        if (!lock || !bridge::LocalStore::ReadStoreFile(options.savePath, storeText, error)) {
            return false;
        }
        if (!storeText.empty() && !Loadable(storeText, config, error)) {
            error = options.savePath + ": " + error + "; it is left as it is";
            return false;
        }
    }
    std::ofstream csv;
    if (!options.csvPath.empty()) {
        csv.open(options.csvPath, std::ios::trunc);
        if (!csv) {
            error = options.csvPath + ": cannot be written";
            return false;
        }
        csv << "time_s,cash,diamonds,floors,elevator_level,restaurant_level,idle_income,managers\n";
    }

    // Every write-out reaches "storage" here; the link keeps the last one, which is the file
    // written at the end.
    bridge::StoreLink link(storeText, [](const std::string&, std::string&) { return true; });
    engine::App app(options.seed);
    app.SetTargetFrameRate(kFramesPerSecond);
    GameTimeClock clock(
        app, SavedAt(storeText, config).value_or(kFreshStart) + std::chrono::seconds{options.awaySeconds});
    app.SetClock(clock);
    game::GameScene scene = game::GameScene::Build(app, config);
    Bot bot(scene);
    scene.offlinePopup->onCollected.Add([&out](std::int32_t away, double paid) {
        out << "offline: " << away << ' ' << game::GameUtilities::DecimalText(paid, 2) << '\n';
    });

    const auto wallStart = std::chrono::steady_clock::now();
    const auto frames = static_cast<long long>(std::llround(options.hours * 3600 * kFramesPerSecond));
    // What the counter took over the last report period, per second, beside the idle figure.
    double incomeAtLastReport = 0.0;
    auto report = [&] {
        const double earned = (scene.restaurant->totalIncome - incomeAtLastReport) / kReportEverySeconds;
        incomeAtLastReport = scene.restaurant->totalIncome;
        const game::Database& db = scene.dataManager->database;
        const game::Restaurant& r = db.played();
        const double t = app.time().time;
        out << Clock(t) << "  cash " << game::GameUtilities::Currencies::Convert(db.cash) << "  diamonds "
            << db.diamond << "  floors " << r.kitchen.size() << "  elevator " << r.elevator.level
            << "  restaurant " << r.restaurant.level << "  idle "
            << game::GameUtilities::Currencies::Convert(r.idleCash) << "/s  earned "
            << game::GameUtilities::Currencies::Convert(earned) << "/s  managers " << bot.managers() << '\n';
        if (csv) {
            csv << std::lround(t) << ',' << db.cash << ',' << db.diamond << ',' << r.kitchen.size() << ','
                << r.elevator.level << ',' << r.restaurant.level << ',' << r.idleCash << ',' << bot.managers()
                << '\n';
        }
    };
    // The wall time the first and the latest whole simulated hour took.
    constexpr long long kFramesPerHour = 3600LL * kFramesPerSecond;
    auto hourStart = wallStart;
    double firstHourWall = -1.0;
    double lastHourWall = -1.0;
    for (long long f = 1; f <= frames; ++f) {
        app.Step();
        if (f % kFramesPerHour == 0) {
            const auto now = std::chrono::steady_clock::now();
            lastHourWall = std::chrono::duration<double>(now - hourStart).count();
            if (firstHourWall < 0) {
                firstHourWall = lastHourWall;
            }
            hourStart = now;
        }
        if (f % kBotEveryFrames == 0) {
            bot.Act(app.time().time);
        }
        if (f % (static_cast<long long>(kReportEverySeconds) * kFramesPerSecond) == 0) {
            report();
        }
    }
    app.SendQuit();  // the game saves, and the link writes the store out
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const Bot::Timeline& t = bot.timeline();
    auto when = [](double s) { return s < 0 ? std::string("not reached") : Clock(s); };
    const double played = app.time().time;
    const double firstHours = std::min(played, 4 * 3600.0);
    out << "# first floor " << when(t.firstFloor) << ", first manager " << when(t.firstManager)
        << ", first barrier reached " << when(t.firstBarrierReached) << ", first barrier opened "
        << when(t.firstBarrierOpened) << '\n';
    const Bot::Wait wait = bot.LongestWait(firstHours);
    out << "# purchases " << t.purchases.size() << ", longest wait between purchases in the first "
        << Clock(firstHours) << ": " << Clock(wait.length) << " (from " << Clock(wait.from) << ")\n";
    out << "# shop: " << t.shopPurchases << " products bought with diamonds, " << t.itemsUsed
        << " boost items used\n";
    char ratio[96];
    std::snprintf(ratio, sizeof ratio, "simulated %.0f s in %.2f s of wall time: %.0fx real time\n", played,
                  wall, wall > 0 ? played / wall : 0.0);
    out << ratio;
    if (firstHourWall >= 0) {
        std::snprintf(ratio, sizeof ratio,
                      "wall time per simulated hour: %.3f s for the first, %.3f s for the last\n",
                      firstHourWall, lastHourWall);
        out << ratio;
    }

    std::string why;
    if (!options.savePath.empty() &&
        !engine::TextFile::WriteAtomically(options.savePath, link.lastText(), why)) {
        error = options.savePath + ": cannot be written: " + why;
        return false;
    }
    return true;
}

}  // namespace sim
