// The cost of one frame of a full production chain, and the speed of a balance run.
//
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j
//   build/release/bench/ChainBench
//
// BM_FullChainFrame: every floor of the tuning at a high level, every station managed, every
// cook, the elevator and every waiter on a trip. "allocs/frame" counts heap allocations in the
// steady state. BM_EmptyFrame is the reference: the frame loop with nothing in it.
// BM_Play: ten simulated minutes of the greedy bot from a fresh game; "x_real_time" is
// simulated time over wall time.
// BM_Save: one save of the late game as the game makes it after a purchase: the record into
// the store, the store written out and committed to the preference store on disk (a synced
// write). BM_SaveInMemory is the same save handed to memory instead of the disk, which is the
// save's own cost on the main thread; BM_DiskWriteFloor is the reference for the disk part:
// committing a text of the same size, with no game around it. BM_SaveRoster10000 is the
// in-memory save of a hostile record with ten thousand hired managers.
// BM_WriteRecord: the record of the late game written as text, as each save does, beside the
// floor BM_CopyRecordFloor (copying the same text) and the reference BM_DumpRecordDocument (the
// JSON library dumping the record's document, once built). BM_WriteRecordKept: the same as a
// save writes it, with the texts of the parts that did not change since the last save kept.
// BM_WriteStore: the store written out around the record, unchanged since the last write-out;
// BM_WriteStoreChanged: the same after the record changed in a few places, as at a save.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "PlayCommand.h"
#include "bridge/StoreLink.h"
#include "engine/core/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/data/Configuration.h"
#include "game/data/Database.h"
#include "game/data/DatabaseJson.h"
#include "game/rules/ConfigurationCheck.h"
#include "game/scene/GameScene.h"
#include "store/PlayerPrefsMgr.h"

namespace {

game::Configuration LoadConfig() {
    std::string error;
    auto config =
        game::ConfigurationCheck::Load(engine::Platform::AssetPath("configuration.json").string(), error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return *config;
}

// A store text holding a late game: every floor at `level`, every station managed.
std::string LateGame(const game::Configuration& config, int level) {
    const std::string now = "2027-01-01T00:00:00+00:00";
    game::Database db(config, now);
    game::Restaurant& r = db.played();
    for (int f = 0; f < config.kitchen.maxFloor; ++f) {
        r.kitchen.push_back({level, f, 0.0});
        game::ManagerProfile p;
        p.assign = true;
        p.location = game::Location::Kitchen;
        p.kitchenFloor = f;
        p.skill = game::ManagerSkill::CookingSpeed;
        r.profile.push_back(p);
    }
    for (game::Location where : {game::Location::Elevator, game::Location::Restaurant}) {
        game::ManagerProfile p;
        p.assign = true;
        p.location = where;
        p.skill = game::ManagerSkill::LoadingSpeed;
        r.profile.push_back(p);
    }
    r.elevator.level = level;
    r.restaurant.level = level;
    r.barrier.nextBarrierFloor = config.kitchen.maxFloor + config.kitchen.barrierStep;
    shell::PlayerPrefsMgr store;
    store.SetString(config.general.dataName, game::DatabaseJson::Write(db));
    return store.SerializeData();
}

void BM_FullChainFrame(benchmark::State& state) {
    engine::Log::Instance().SetEnabled(false);
    const game::Configuration config = LoadConfig();
    bridge::StoreLink link(LateGame(config, 200), [](const std::string&) { return true; });
    engine::App app(1);
    engine::ManualClock clock;
    app.SetClock(clock);
    game::GameScene::Build(app, config);
    app.StepSeconds(120);  // every worker is on a trip by now
    for (auto _ : state) {
        app.Step();
    }
    // Counted apart from the timed loop, where the benchmark library itself allocates between
    // its batches.
    constexpr int kCountedFrames = 60 * 60;
    const long long before = bench::allocations.load();
    app.StepFrames(kCountedFrames);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / kCountedFrames;
    state.counters["routines"] = static_cast<double>(app.routines().Count());
}
BENCHMARK(BM_FullChainFrame);

void BM_EmptyFrame(benchmark::State& state) {
    engine::App app(1);
    app.CreateScene("empty");
    for (auto _ : state) {
        app.Step();
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_Play(benchmark::State& state) {
    engine::Log::Instance().SetEnabled(false);
    const game::Configuration config = LoadConfig();
    sim::PlayCommand::Options options;
    options.hours = 10.0 / 60.0;
    double ratio = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        sim::PlayCommand::Run(options, config, out, error);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ratio = options.hours * 3600 / wall;
    }
    state.counters["x_real_time"] = ratio;
}
BENCHMARK(BM_Play)->Unit(benchmark::kMillisecond)->Iterations(3);

// A late game, as its store text, with `roster` more managers waiting unseated.
std::string Roster(const game::Configuration& config, int roster) {
    shell::PlayerPrefsMgr store;
    store.DeSerializeData(LateGame(config, 200));
    game::Database db =
        *game::DatabaseJson::Read(store.GetString(config.general.dataName, ""), config, "").database;
    for (int i = 0; i < roster; ++i) {
        game::ManagerProfile p;
        p.price = 1000.0 + i;
        p.location = static_cast<game::Location>(i % 3);
        db.played().profile.push_back(p);
    }
    store.SetString(config.general.dataName, game::DatabaseJson::Write(db));
    return store.SerializeData();
}

// One save after a purchase, through the scene's data manager and the store link.
void SaveLoop(benchmark::State& state, const std::string& storeText, bridge::StoreLink::Persist persist) {
    engine::Log::Instance().SetEnabled(false);
    const game::Configuration config = LoadConfig();
    bridge::StoreLink link(storeText, std::move(persist));
    engine::App app(1);
    engine::ManualClock clock;
    app.SetClock(clock);
    game::GameScene::Build(app, config);
    app.Step();
    for (auto _ : state) {
        link.SaveData();
    }
    state.counters["bytes"] = static_cast<double>(link.lastText().size());
}

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stockpot-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_Save(benchmark::State& state) {
    const std::string dir = TempDir();
    auto prefs = engine::Preferences::Open(dir).store;
    SaveLoop(state, LateGame(LoadConfig(), 200), [&prefs](const std::string& text, std::string&) {
        return prefs->SetString("portico.store", text);
    });
    prefs.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_SaveInMemory(benchmark::State& state) {
    std::string kept;
    SaveLoop(state, LateGame(LoadConfig(), 200), [&kept](const std::string& text, std::string&) {
        kept = text;
        return true;
    });
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

void BM_DiskWriteFloor(benchmark::State& state) {
    const std::string dir = TempDir();
    auto prefs = engine::Preferences::Open(dir).store;
    const std::string text = LateGame(LoadConfig(), 200);
    for (auto _ : state) {
        prefs->SetString("portico.store", text);
    }
    prefs.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DiskWriteFloor)->Unit(benchmark::kMicrosecond);

void BM_SaveRoster10000(benchmark::State& state) {
    std::string kept;
    SaveLoop(state, Roster(LoadConfig(), 10000), [&kept](const std::string& text, std::string&) {
        kept = text;
        return true;
    });
}
BENCHMARK(BM_SaveRoster10000)->Unit(benchmark::kMillisecond);

// The record of the late game, as the save reads it from the store.
game::Database LateRecord(const game::Configuration& config) {
    shell::PlayerPrefsMgr store;
    store.DeSerializeData(LateGame(config, 200));
    return *game::DatabaseJson::Read(store.GetString(config.general.dataName, ""), config, "").database;
}

void BM_WriteRecord(benchmark::State& state) {
    const game::Database db = LateRecord(LoadConfig());
    std::string text;
    for (auto _ : state) {
        game::DatabaseJson::Write(db, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WriteRecord)->Unit(benchmark::kMicrosecond);

// The same record written as the game's saves write it, keeping the texts that did not change
// since the last save: here the cash and a floor's stock change between two saves, as they do
// between most saves of a late game.
void BM_WriteRecordKept(benchmark::State& state) {
    game::Database db = LateRecord(LoadConfig());
    game::DatabaseJson::Kept kept;
    std::string text;
    std::string quoted;
    for (auto _ : state) {
        db.cash += 1;
        db.played().kitchen[0].cash += 1;
        game::DatabaseJson::Write(db, text, quoted, kept);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WriteRecordKept)->Unit(benchmark::kMicrosecond);

// The reference: the JSON library dumping the same record's document, already built (a save
// that builds the document pays this and the building).
void BM_DumpRecordDocument(benchmark::State& state) {
    const game::Database db = LateRecord(LoadConfig());
    const nlohmann::ordered_json document = game::DatabaseJson::ToJson(db);
    std::string text;
    for (auto _ : state) {
        text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_DumpRecordDocument)->Unit(benchmark::kMicrosecond);

// The floor: copying the record's text into a string that has the room, the least that
// producing those bytes costs.
void BM_CopyRecordFloor(benchmark::State& state) {
    const std::string written = game::DatabaseJson::Write(LateRecord(LoadConfig()));
    std::string text;
    for (auto _ : state) {
        text.assign(written);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CopyRecordFloor)->Unit(benchmark::kMicrosecond);

void BM_WriteStore(benchmark::State& state) {
    shell::PlayerPrefsMgr store;
    store.DeSerializeData(LateGame(LoadConfig(), 200));
    for (auto _ : state) {
        std::string text = store.SerializeData();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteStore)->Unit(benchmark::kMicrosecond);

// The store written out as a save writes it: the record changed since the last write-out, in
// its cash and a floor's stock, as between most saves of a late game. The two records take
// turns; putting one into the store (copying its text) is counted too.
void BM_WriteStoreChanged(benchmark::State& state) {
    const game::Configuration config = LoadConfig();
    shell::PlayerPrefsMgr store;
    store.DeSerializeData(LateGame(config, 200));
    game::Database db = LateRecord(config);
    std::array<std::string, 2> records;
    for (std::string& record : records) {
        db.cash += 1;
        db.played().kitchen[0].cash += 1;
        record = game::DatabaseJson::Write(db);
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        store.SetString(config.general.dataName, records[turn ^= 1]);
        std::string text = store.SerializeData();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteStoreChanged)->Unit(benchmark::kMicrosecond);

// A whole save as the game makes it: the record written keeping its texts, handed to the store
// with its text as a JSON string, and the store written out, with the cash, a floor's stock and
// a manager's time left changed since the last save.
void BM_SaveKept(benchmark::State& state) {
    const game::Configuration config = LoadConfig();
    shell::PlayerPrefsMgr store;
    store.DeSerializeData(LateGame(config, 200));
    game::Database db = LateRecord(config);
    game::DatabaseJson::Kept kept;
    for (auto _ : state) {
        db.cash += 1;
        db.played().kitchen[0].cash += 1;
        if (!db.played().profile.empty()) {
            db.played().profile[0].remainingTime += 1;
        }
        std::string text;
        std::string quoted;
        game::DatabaseJson::Write(db, text, quoted, kept);
        store.SetString(config.general.dataName, std::move(text), std::move(quoted));
        std::string written = store.SerializeData();
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_SaveKept)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
