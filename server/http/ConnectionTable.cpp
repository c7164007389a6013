/*
 * Counts connections in and out of one listener under a single mutex, and keeps the idle ones
 * ordered so that the longest idle can be picked as the victim. Admit does the counting before the
 * connection object exists, Add then registers the object, SetIdle moves it in and out of the idle
 * order, and Remove undoes both. A successful Admit must therefore be matched by one Remove with
 * the same address.
 */
#include "http/ConnectionTable.h"

namespace server {

ConnectionTable::ConnectionTable(std::size_t maxConnections, std::size_t maxPerAddress)
    : maxConnections_(maxConnections), maxPerAddress_(maxPerAddress) {}

Admission ConnectionTable::Admit(const std::string& address, std::shared_ptr<TableEntry>& victim) {
    std::lock_guard lock(mutex_);
    std::size_t& mine = perAddress_[address];
    // The address cap comes first, so a client at its own limit is refused without costing another
    // client an idle connection.
    if (maxPerAddress_ != 0 && mine >= maxPerAddress_) {
        if (mine == 0) {
            perAddress_.erase(address);
        }
        return Admission::kAddressFull;
    }
    if (open_ >= maxConnections_) {
        // An entry whose object is already gone yields a null victim, so the search moves on to
        // the next oldest.
        while (!victim && !idle_.empty()) {
            auto oldest = idle_.begin();
            Slot& slot = entries_[oldest->second];
            victim = slot.entry.lock();
            // Keeps the slot in step with idle_; left true, a later SetIdle(true) would be ignored
            // as no change.
            slot.idle = false;
            idle_.erase(oldest);
        }
        if (!victim) {
            if (mine == 0) {
                perAddress_.erase(address);
            }
            return Admission::kFull;
        }
    }
    // The victim is still counted here, so with a cap of 10000 open_ can stand at 10001 until it
    // is removed.
    ++open_;
    ++mine;
    return Admission::kAdmitted;
}

void ConnectionTable::Add(const std::shared_ptr<TableEntry>& entry) {
    std::lock_guard lock(mutex_);
    entries_[entry.get()] = Slot{entry, false, 0};
}

std::size_t ConnectionTable::Remove(TableEntry* entry, const std::string& address) {
    std::lock_guard lock(mutex_);
    auto slot = entries_.find(entry);
    if (slot != entries_.end()) {
        if (slot->second.idle) {
            idle_.erase(slot->second.idleSince);
        }
        entries_.erase(slot);
    }
    // The address is counted out even when the entry was not registered, because Admit had counted
    // it.
    auto mine = perAddress_.find(address);
    if (mine != perAddress_.end() && --mine->second == 0) {
        perAddress_.erase(mine);
    }
    --open_;
    return open_;
}

void ConnectionTable::SetIdle(TableEntry* entry, bool idle) {
    std::lock_guard lock(mutex_);
    auto slot = entries_.find(entry);
    if (slot == entries_.end() || slot->second.idle == idle) {
        return;
    }
    slot->second.idle = idle;
    if (idle) {
        slot->second.idleSince = nextIdle_++;
        idle_[slot->second.idleSince] = entry;
    } else {
        idle_.erase(slot->second.idleSince);
    }
}

std::vector<std::shared_ptr<TableEntry>> ConnectionTable::All() {
    std::lock_guard lock(mutex_);
    // Strong references are collected so that callers can act on the connections after the mutex
    // is released.
    std::vector<std::shared_ptr<TableEntry>> all;
    for (auto& [raw, slot] : entries_) {
        if (auto entry = slot.entry.lock()) {
            all.push_back(std::move(entry));
        }
    }
    return all;
}

std::size_t ConnectionTable::Open() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace server
