#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bridge/StoreLink.h"

namespace engine {
class InstanceLock;
class Preferences;
}  // namespace engine

namespace bridge {

// The player's store kept on this machine, as the game program keeps it when no shell runs:
// either in the preference store of a data folder (the store's written-out text under one key)
// or in a store file of the player's choosing. One game at a time: the folder or file is locked
// for as long as this object lives, and a second game is refused. Nothing the player has is
// overwritten: a store that cannot be read is refused (an I/O error is not an empty store),
// a damaged store text in the folder is kept aside before a fresh game starts, and storage that
// cannot be written is reported at once.
class LocalStore {
  public:
    // The preference entry that holds the store's written-out text.
    static constexpr const char* kStoreKey = "portico.store";
    // The lock file of a data folder, and the ending of a store file's lock file.
    static constexpr const char* kFolderLock = "stockpot.lock";
    static constexpr const char* kFileLockSuffix = ".lock";

    struct OpenResult {
        std::unique_ptr<LocalStore> store;
        std::string error;  // why there is none: one line for the player
    };
    static OpenResult OpenFolder(const std::filesystem::path& directory);
    static OpenResult OpenFile(const std::string& path);

    // Reads a store file as the game does: an absent file is an empty text (a new game); a file
    // that exists but cannot be read, is empty, or is not a store text is refused with why.
    static bool ReadStoreFile(const std::string& path, std::string& text, std::string& error);

    // Takes the one-game lock on `lockPath`; null with a message when another game holds it.
    static std::unique_ptr<engine::InstanceLock> Lock(const std::string& lockPath, const std::string& what,
                                                      std::string& error);

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;
    ~LocalStore();

    StoreLink& link() { return *link_; }
    // The data folder's preference store, which the shell keeps its own entries in. Only a store
    // opened on a folder has one.
    engine::Preferences& prefs() { return *prefs_; }

  private:
    LocalStore() = default;

    std::unique_ptr<engine::InstanceLock> lock_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<StoreLink> link_;
};

}  // namespace bridge
