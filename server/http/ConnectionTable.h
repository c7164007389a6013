// The open connections of the public listener: how many, how many per client address, and which
// of them sit idle, holding no request (a new connection before its first byte, or a kept-alive
// one between requests). At the cap the connection idle the longest is closed first: a client
// that is busy sending requests is idle only for moments, one that holds a socket open for
// nothing is idle from the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// What the table asks of a connection; the connection's own code runs it on its own strand.
class TableEntry {
  public:
    virtual ~TableEntry() = default;
    // Closes the connection if it is still waiting for its next request.
    virtual void CloseIfIdle() = 0;
    // The server stops: connections waiting for a request or its headers close now, those
    // reading a body or waiting for their answer close after it.
    virtual void Stopping() = 0;
    // Closes the connection whatever it is doing.
    virtual void ForceClose() = 0;
};

enum class Admission { kAdmitted, kFull, kAddressFull };

class ConnectionTable {
  public:
    ConnectionTable(std::size_t maxConnections, std::size_t maxPerAddress);

    // Counts a new connection of `address` in, or says why not. At the cap, the connection idle the
    // longest is chosen to make room: the caller closes `victim` and the new one is admitted.
    Admission Admit(const std::string& address, std::shared_ptr<TableEntry>& victim);
    void Add(const std::shared_ptr<TableEntry>& entry);
    // Counts a connection out; returns how many remain.
    std::size_t Remove(TableEntry* entry, const std::string& address);
    void SetIdle(TableEntry* entry, bool idle);
    std::vector<std::shared_ptr<TableEntry>> All();
    std::size_t Open();

  private:
    struct Slot {
        std::weak_ptr<TableEntry> entry;
        bool idle = false;
        std::uint64_t idleSince = 0;  // the key in idle_ while idle
    };

    const std::size_t maxConnections_;
    const std::size_t maxPerAddress_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::map<std::string, std::size_t> perAddress_;
    std::map<TableEntry*, Slot> entries_;
    // Idle connections in the order they became idle (by a counter that only rises).
    std::map<std::uint64_t, TableEntry*> idle_;
    std::uint64_t nextIdle_ = 0;
};

}  // namespace server
