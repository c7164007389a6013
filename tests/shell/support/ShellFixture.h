#pragma once

// A headless app with the shell's server client, player data model and store over a data
// folder of the test's own, and a log capture that every test checks for secrets.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "shell/model/AppFace.h"
#include "shell/model/PlayerDataModel.h"
#include "shell/net/HttpDataManager.h"
#include "store/PlayerPerfsDataMgr.h"

namespace shell::test {

// Records the tips the shell shows.
struct TipFace : IAppFace {
    std::vector<std::string> tips;
    void Init(std::function<void()> cb) override {
        if (cb) {
            cb();
        }
    }
    void OpenUILoading() override {}
    void OpenUIMain() override {}
    void OpenUIAccount(std::function<void()>) override {}
    void OpenUIPay(const shopdetail&) override {}
    void OpenUIExit() override {}
    void OpenUITip(const std::string& msg) override { tips.push_back(msg); }
    void GetShopInfo() override {}
    void TopUpCoinAndGem(std::int32_t, std::int32_t) override {}
    void UserProtocolOnclick() override {}
    void PrivacyPolicyOnclick() override {}
    void RefundPolicyOnclick() override {}
    std::int32_t GetCoin() override { return 0; }
    std::int32_t GetGem() override { return gems; }
    std::string CashText() override { return cash; }
    // The balance the screens show.
    std::int32_t gems = 0;
    std::string cash;
};

// One device: a data folder with its preference store, credential storage and player store.
struct Device {
    explicit Device(const std::filesystem::path& folder)
        : dir(folder), prefs(std::move(engine::Preferences::Open(folder).store)), credentials(folder) {
        store.SetSaveLocalAction([this](const std::string& text) {
            prefs->SetString("portico.store", text);
            ++localWrites;
        });
        store.LoadFromJson(prefs->GetString("portico.store"));
    }
    // Makes this device the one the process-wide model serves.
    void Use() {
        PlayerDataModel& model = PlayerDataModel::GetInstance();
        model.Attach(prefs.get(), &credentials);
        model.Reset();
        model.Init(store);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> prefs;
    engine::CredentialStore credentials;
    PlayerPerfsDataMgr store;
    int localWrites = 0;
};

class ShellFixture : public ::testing::Test {
  protected:
    ShellFixture() {
        root = std::filesystem::temp_directory_path() /
               ("stockpot-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousSink = engine::Log::Instance().SetSink(
            [this](engine::Log::Level, std::string_view line) { logLines.emplace_back(line); });
        AppFace::Self().AssembleAppFace(&face);
        HttpDataManager::UrlHost.clear();
        HttpDataManager::IsSaveFailedCallback = false;
    }
    ~ShellFixture() override {
        PlayerDataModel::GetInstance().Reset();
        PlayerDataModel::GetInstance().Attach(nullptr, nullptr);
        AppFace::Self().AssembleAppFace(nullptr);
        HttpDataManager::UrlHost.clear();
        devices.clear();
        app.reset();
        engine::Log::Instance().SetSink(previousSink);
        std::filesystem::remove_all(root);
    }

    Device& NewDevice(const std::string& name) {
        devices.push_back(std::make_unique<Device>(root / name));
        devices.back()->Use();
        return *devices.back();
    }

    // Steps frames until `done` holds or `seconds` of wall time pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps until no exchange is in flight.
    bool Settle(double seconds = 10.0) {
        return StepUntil([] { return HttpDataManager::instance().Pending() == 0; }, seconds);
    }

    // No logged line or tip holds any of `secrets`.
    void ExpectNoSecrets(const std::vector<std::string>& secrets) const {
        for (const std::string& secret : secrets) {
            if (secret.empty()) {
                continue;
            }
            for (const std::string& line : logLines) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "a log line holds a secret: " << line;
            }
            for (const std::string& tip : face.tips) {
                EXPECT_EQ(tip.find(secret), std::string::npos) << "a tip holds a secret: " << tip;
            }
        }
    }

    static inline int counter = 0;
    std::filesystem::path root;
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<std::string> logLines;
    engine::Log::Sink previousSink;
    TipFace face;
};

}  // namespace shell::test
