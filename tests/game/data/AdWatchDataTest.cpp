/*
 * Checks that advert watch records survive a round trip through JSON, and that damaged text costs
 * only the parts that are damaged.
 */
#include "game/data/AdWatchData.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AdWatchDataTest, RecordsReadBackAndADamagedEntryStartsAfreshAlone) {
    AdWatchData written;
    written.incomeBoost = {3, "2027-01-01", "2027-01-01T10:00:00+01:00"};
    written.offlineDouble = {1, "2026-12-31", "2026-12-31T23:59:59+01:00"};
    EXPECT_EQ(AdWatchData::FromJson(written.ToJson()), written);

    // Text that is no record gives a fresh one; within a record, each bad member goes alone.
    for (const char* text : {"", "not json", "[1, 2]", "null"}) {
        EXPECT_EQ(AdWatchData::FromJson(text), AdWatchData{}) << text;
    }
    const AdWatchData read = AdWatchData::FromJson(
        R"({"freeHire": "x", "diamonds": {"watched": -4, "day": 5, "lastTime": "2027-01-01T00:00:00Z"},
            "barrierCut": {"watched": 99999999999}, "fullSale": {"watched": 2, "day": "2027-01-02"}})");
    EXPECT_EQ(read.freeHire, AdWatch{});
    // The negative count becomes 0 and the numeric day becomes empty, while the good lastTime
    // beside them is kept.
    EXPECT_EQ(read.diamonds, (AdWatch{0, "", "2027-01-01T00:00:00Z"}));
    // A count of 99999999999 does not fit 32 bits, so it stops at the largest value instead of
    // wrapping.
    EXPECT_EQ(read.barrierCut.watched, INT32_MAX);
    EXPECT_EQ(read.fullSale, (AdWatch{2, "2027-01-02", ""}));
    EXPECT_EQ(read.incomeBoost, AdWatch{});
}

}  // namespace
}  // namespace game
