/*
 * Checks which sound requests an AudioPlayer still remembers once more have come than it keeps.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {
namespace {

// A headless player remembers the most recent requests, oldest first, however many came
// before, and counts them all.
TEST(AudioPlayerTest, RemembersTheLatestRequestsInOrder) {
    constexpr std::size_t kAll = AudioPlayer::kRemembered;
    // The counts lie just below, at and above the limit and its double, where an error of one
    // would show.
    for (const std::size_t requests :
         {std::size_t{0}, std::size_t{1}, kAll - 1, kAll, kAll + 1, 2 * kAll, 2 * kAll + 1, 5 * kAll + 3}) {
        AudioPlayer player;
        for (std::size_t i = 0; i < requests; ++i) {
            // Every second request is made muted: it must still be remembered, but as not audible.
            player.mute = i % 2 == 1;
            player.PlayOneShot("clip" + std::to_string(i), static_cast<float>(i));
        }
        EXPECT_EQ(player.playCount(), requests);
        const auto played = player.played();
        const std::size_t kept = std::min(requests, kAll);
        ASSERT_EQ(played.size(), kept) << requests << " requests";
        for (std::size_t k = 0; k < kept; ++k) {
            // With kAll + 1 requests, request 0 is dropped and played[0] is request 1.
            const std::size_t i = requests - kept + k;
            EXPECT_EQ(played[k].clip, "clip" + std::to_string(i)) << requests << " requests";
            EXPECT_EQ(played[k].volume, static_cast<float>(i));
            EXPECT_EQ(played[k].audible, i % 2 == 0);
        }
    }
}

}  // namespace
}  // namespace engine
