// How the PostgreSQL back end bounds its waits: every wait on the database has a deadline, so a
// database that stops answering fails requests quickly instead of holding them.
#pragma once

#include <chrono>
#include <cstddef>

namespace server {

struct PostgresSettings {
    // Connections kept in the pool.
    std::size_t connections = 16;
    // Opening a connection, from the first packet to the ready database.
    std::chrono::milliseconds connectTimeout{5000};
    // The database's own limit on one statement (statement_timeout). The server waits for the
    // answer half a second longer, so the database's clean refusal normally comes first; a
    // statement still unanswered then fails and its connection is dropped.
    std::chrono::milliseconds statementTimeout{5000};
    // Waiting for a pooled connection when all of them are in use.
    std::chrono::milliseconds leaseTimeout{5000};
    // TCP keepalives, so that a peer that vanished without a word is noticed.
    std::chrono::seconds keepaliveIdle{30};
    std::chrono::seconds keepaliveInterval{10};
    int keepaliveCount = 3;
};

}  // namespace server
