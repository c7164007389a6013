/*
 * Opens the player's store from a folder or from a single file and ties its saves back to the same
 * place. Both ways take the lock first, then read the text, then build a StoreLink whose persist
 * function writes there; a failure on the way returns a message and no store, and the half-built
 * object gives back what it took. They part on damage: a file that holds no store text is refused,
 * while a folder's damaged entry is copied aside and a fresh game starts.
 */
#include "bridge/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/AsideCopies.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/TextFile.h"
#include "game/presentation/Strings.h"

namespace bridge {

namespace {

// The player's words for a failed write of the preference store; the log gets the details.
std::string PlainSaveError(const std::string& detail) {
    // Only the start of the detail is compared: "the disk is full: x" gives "the disk is full",
    // and anything else the general sentence below.
    for (const char* plain : {"the disk is full", "the saved data is read-only"}) {
        if (detail.rfind(plain, 0) == 0) {
            return plain;
        }
    }
    return "the saved data cannot be written";
}

// Tries the text on a throwaway store, so the test uses the same loader as StoreLink does later.
bool StoreText(const std::string& text) {
    shell::PlayerPerfsDataMgr probe;
    return probe.LoadFromJson(text);
}

}  // namespace

LocalStore::~LocalStore() {
    // The link goes before the storage it writes to, and the lock last.
    link_.reset();
    prefs_.reset();
}

std::unique_ptr<engine::InstanceLock> LocalStore::Lock(const std::string& lockPath, const std::string& what,
                                                       std::string& error) {
    bool held = false;
    std::unique_ptr<engine::InstanceLock> lock = engine::InstanceLock::Acquire(lockPath, error, held);
    // A lock held by another game replaces the message; after any other failure the error stays as
    // Acquire left it.
    if (held) {
        error = "the game is already running on " + what + "; close it first";
    }
    return lock;
}

bool LocalStore::ReadStoreFile(const std::string& path, std::string& text, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // Only a missing file counts as a new game. A denied folder must not, or a later save
        // could replace a game that exists.
        if (errno == ENOENT) {
            text.clear();
            return true;
        }
        error = path + ": cannot be read (" + std::strerror(errno) + "); it is left as it is";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be read (" + std::strerror(errno) + "); it is left as it is";
        return false;
    }
    text.clear();
    // Read in pieces of up to 65,536 bytes until a read gives 0, so a 100,000-byte file needs at
    // least two.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Built before the close, which may change errno.
            error = path + ": cannot be read (" + std::strerror(errno) + "); it is left as it is";
            ::close(fd);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (text.empty()) {
        error = path + ": is empty, not a store text; it is left as it is (remove it to start a new game)";
        return false;
    }
    if (!StoreText(text)) {
        error = path + ": not a store text (a JSON object of string to string); it is left as it is";
        return false;
    }
    return true;
}

LocalStore::OpenResult LocalStore::OpenFile(const std::string& path) {
    std::unique_ptr<LocalStore> s(new LocalStore);
    std::string error;
    s->lock_ = Lock(path + kFileLockSuffix, path, error);
    if (!s->lock_) {
        return {nullptr, error};
    }
    std::string text;
    if (!ReadStoreFile(path, text, error)) {
        return {nullptr, error};
    }
    // The path is captured by copy, since the link calls this long after OpenFile has returned.
    s->link_ = std::make_unique<StoreLink>(text, [path](const std::string& written, std::string& why) {
        return engine::TextFile::WriteAtomically(path, written, why);
    });
    struct stat status {};
    // The owner's write bit decides: mode 0444 sets the error, 0644 does not, and an absent file
    // is skipped because stat fails.
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
        s->link_->SetSaveError(path + " is read-only");
    }
    return {std::move(s), {}};
}

LocalStore::OpenResult LocalStore::OpenFolder(const std::filesystem::path& directory) {
    std::unique_ptr<LocalStore> s(new LocalStore);
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    std::string error;
    s->lock_ = Lock((directory / kFolderLock).string(), directory.string(), error);
    if (!s->lock_) {
        return {nullptr, error};
    }
    engine::Preferences::OpenResult prefs = engine::Preferences::Open(directory);
    if (!prefs.ok()) {
        return {nullptr, "cannot open the saved data: " + prefs.error};
    }
    engine::Log& log = engine::Log::Instance();
    std::string notice;
    if (!prefs.warning.empty()) {
        log.Warning(prefs.warning);
        notice = std::string(game::strings::kSavedDataSetAside);
    }
    s->prefs_ = std::move(prefs.store);
    engine::Preferences& store = *s->prefs_;
    const engine::Preferences::Lookup found = store.Find(kStoreKey);
    // An error is not an empty entry: taken for one, a new game would be saved over data that is
    // still there.
    if (!found.error.empty()) {
        return {nullptr, "cannot read the saved data in " + store.FilePath().string() + ": " + found.error +
                             "; it is left as it is"};
    }
    // The captured store reference stays good when s is moved out, since the Preferences object
    // stays where it is on the heap; the destructor ends the link before it.
    s->link_ = std::make_unique<StoreLink>(
        found.value, [&store, &log](const std::string& written, std::string& why) {
            if (!store.Writable(why)) {
                return false;
            }
            if (store.SetString(kStoreKey, written)) {
                return true;
            }
            log.Error("the saved game could not be written to " + store.FilePath().string() + ": " +
                      store.LastError());
            why = PlainSaveError(store.LastError());
            return false;
        });
    // An empty text is a first start, not damage, so it makes no copy and no notice.
    if (!found.value.empty() && !s->link_->readIn()) {
        // Kept beside the store first, so that a damaged text is never overwritten by a fresh game.
        const engine::AsideCopies::Store copies{
            [&store](const std::string& prefix) { return store.KeysStartingWith(prefix); },
            [&store](const std::string& key) -> std::optional<std::string> {
                engine::Preferences::Lookup l = store.Find(key);
                return l.found ? std::optional<std::string>(std::move(l.value)) : std::nullopt;
            },
            [&store](const std::string& key, const std::string& text) { return store.SetString(key, text); },
            [&store](const std::string& key) { return store.DeleteKey(key); },
        };
        const std::string aside =
            engine::AsideCopies::Keep(copies, kStoreKey, found.value, engine::SystemClock().Now());
        // Without a copy the start is given up, since the next save would replace the only text
        // there is.
        if (aside.empty()) {
            return {nullptr, "the saved data cannot be read and cannot be kept aside (" + store.LastError() +
                                 "); it is left as it is"};
        }
        log.Error("the saved data could not be read; it is kept as '" + aside + "' and a fresh game starts");
        notice = std::string(game::strings::kSavedDataSetAside);
    }
    s->link_->SetReadInNotice(notice);
    std::string why;
    // Asked before any save, so the link carries the reason from the start.
    if (!store.Writable(why)) {
        s->link_->SetSaveError(why);
    }
    return {std::move(s), {}};
}

}  // namespace bridge
