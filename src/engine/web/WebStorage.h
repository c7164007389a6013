#pragma once

#include <string>

namespace engine::web {

// The browser's storage under the data folder: the page mounts IndexedDB (Emscripten's IDBFS) at
// kDataRoot and starts reading it in as the program starts (site/page.js); nothing under it may
// be opened before ReadIn() says it is in. The store's files are written there as on a disk, and
// Flush() writes what changed through to IndexedDB.
//
// One write runs at a time (WebPage.js); a Flush() while one runs is done again once it ends, so the last
// change always reaches IndexedDB. A write the browser refuses (storage full, storage turned off)
// is kept as Error() until a later write succeeds.
class WebStorage {
  public:
    static constexpr const char* kDataRoot = "/data";

    enum class Reading { Pending, Done, Refused };
    // Whether the data folder has been read in from IndexedDB. When the browser refused it, the
    // folder holds none of the player's data and must not be written: a write through to
    // IndexedDB would put an empty folder in place of the player's saved game.
    static Reading ReadIn();

    // Starts writing the changed files to IndexedDB.
    static void Flush();
    // Asks the browser to keep the site's storage (navigator.storage.persist), so that it is not
    // evicted when space runs short.
    static void AskToPersist();
    // Empty while the last write reached IndexedDB; else why it did not, in the player's words.
    static std::string Error();
    // Writes started and finished, for tests and the page's own checks.
    static int Pending();
};

}  // namespace engine::web
