// A consistent copy of a live SQLite database through SQLite's online backup, taken while a server
// keeps writing to it. The copy is written to a temporary file beside the target and renamed
// into place only once it is complete and checked, so a file under the target's name is always a
// whole backup.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "storage/Storage.h"

namespace server {

// A backup the operator's own arguments rule out (the target exists, or is the database itself);
// nothing was written.
class BackupRefused : public StorageError {
  public:
    using StorageError::StorageError;
};

// The refusal of a target that exists, when overwriting was not asked for.
class BackupTargetExists : public BackupRefused {
  public:
    using BackupRefused::BackupRefused;
};

struct BackupSettings {
    // Pages copied per step, and the pause after each step that leaves the disk to the server.
    int pagesPerStep = 256;
    std::chrono::milliseconds pause{10};
    // Replace a file already at the target.
    bool overwrite = false;
};

struct BackupResult {
    std::int64_t pages = 0;
    std::int64_t bytes = 0;
    int steps = 0;
};

class SqliteBackup {
  public:
    // Copies the database file `source` to `target`. Throws BackupRefused (BackupTargetExists for an existing
    // target), or StorageError when the source cannot be read or the target cannot be written; either way no
    // file is left at the target's name (an existing one is untouched) and no temporary file is left beside
    // it.
    static BackupResult Run(const std::string& source, const std::string& target,
                            const BackupSettings& settings);
};

}  // namespace server
