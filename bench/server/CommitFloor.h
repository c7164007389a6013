// The floor under SQLite's uploads: one writer committing one row at a time with the server's
// own settings (write-ahead log, synchronous=FULL), each commit synced to disk, for a fixed time.
// A server that commits every upload on its own cannot beat it; one that commits several uploads
// together can.
#pragma once

#include <string>

namespace bench {

struct FloorResult {
    long commits = 0;
    double seconds = 0;
    double PerSecond() const { return seconds > 0 ? static_cast<double>(commits) / seconds : 0; }
};

class CommitFloor {
  public:
    // Commits rows of rowBytes bytes into a new database file at path (removed afterwards).
    static FloorResult Measure(const std::string& path, double seconds, std::size_t rowBytes);
};

}  // namespace bench
