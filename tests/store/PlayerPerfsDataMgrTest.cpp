/*
 * Checks that a store's write-out and read-in carry its entries through one JSON text, and that
 * the static helper forwards to the model bound to it. A write-out runs the serialise action,
 * turns the model into text, then passes that text to the save action and returns it. The helper's
 * binding outlives a single test, unlike the stores.
 */
#include "store/PlayerPerfsDataMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/PlayerPrefsHelper.h"

namespace shell {
namespace {

TEST(PlayerPerfsDataMgrTest, WriteOutRunsTheSerialiseActionFirstAndHandsTheTextOn) {
    PlayerPerfsDataMgr store;
    std::vector<std::string> saved;
    // The entry is made only inside this action, so the text can hold it only if the action ran
    // before the model was serialised.
    store.SetModleSerializeAction([&] { store.dataModel->SetString("game", "latest"); });
    store.SetSaveLocalAction([&](const std::string& text) { saved.push_back(text); });
    const std::string text = store.SaveData2Json();
    EXPECT_EQ(text, R"({"game":"latest"})");
    EXPECT_EQ(saved, std::vector<std::string>{text});
}

TEST(PlayerPerfsDataMgrTest, ReadInReplacesEntriesButAnEmptyOrBrokenTextKeepsThem) {
    PlayerPerfsDataMgr store;
    store.dataModel->SetString("old", "1");
    EXPECT_FALSE(store.LoadFromJson(""));
    EXPECT_FALSE(store.LoadFromJson("{not json"));
    EXPECT_TRUE(store.dataModel->HasKey("old"));
    EXPECT_TRUE(store.LoadFromJson("{\r\n\"new\": \"2\"\r\n}"));
    EXPECT_FALSE(store.dataModel->HasKey("old"));
    EXPECT_EQ(store.dataModel->GetString("new", ""), "2");
}

TEST(PlayerPerfsDataMgrTest, AWrittenOutTextReadsBackTheSame) {
    PlayerPerfsDataMgr a;
    a.dataModel->SetString("line", "one\r\ntwo");  // escaped in the text, so read-in keeps it
    a.dataModel->AddIntToList("list", 4);
    PlayerPerfsDataMgr b;
    ASSERT_TRUE(b.LoadFromJson(a.SaveData2Json()));
    EXPECT_EQ(b.dataModel->SerializeData(), a.dataModel->SerializeData());
}

TEST(PlayerPrefsHelperTest, ForwardsToTheBoundModelAndIsHarmlessUnbound) {
    PlayerPrefsHelper::InitMgr(nullptr);
    PlayerPrefsHelper::SetString("k", "v");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("k"));
    EXPECT_EQ(PlayerPrefsHelper::GetString("k", "d"), "d");

    PlayerPerfsDataMgr store;
    PlayerPrefsHelper::InitMgr(store.dataModel.get());
    PlayerPrefsHelper::SetString("k", "v");
    PlayerPrefsHelper::AddIntToList("l", 1);
    EXPECT_EQ(store.dataModel->GetString("k", ""), "v");
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("l"), std::vector<std::int32_t>{1});
    // Unbind while `store` is still alive: the helper holds a raw pointer to its model, which
    // would dangle once the test ends.
    PlayerPrefsHelper::InitMgr(nullptr);
}

}  // namespace
}  // namespace shell
