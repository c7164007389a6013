/*
 * Checks that InstanceLock::Acquire refuses a lock path that is a symbolic link, and takes the
 * same path once the link is gone.
 */
#include "engine/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

TEST(InstanceLock, ALockFileThatIsASymbolicLinkIsRefused) {
    // The process id keeps test processes running at the same time in separate directories.
    const auto dir = std::filesystem::temp_directory_path() / ("stockpot-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "elsewhere").string();
    const std::string lock = (dir / "stockpot.lock").string();
    std::filesystem::create_symlink(target, lock);
    std::string error;
    // Starting from true shows that Acquire itself cleared the flag.
    bool held = true;
    EXPECT_EQ(InstanceLock::Acquire(lock, error, held), nullptr);
    EXPECT_FALSE(held);
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(target));  // the link was not followed to make its target

    std::filesystem::remove(lock);
    EXPECT_NE(InstanceLock::Acquire(lock, error, held), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
