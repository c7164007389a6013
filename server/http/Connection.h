// One client connection of the HTTP layer, plain or TLS: it reads requests one after the other on
// one buffer (so pipelined requests are answered in order), meets every limit of HttpLimits with
// its JSON answer, hands each request to a worker pool and writes each answer in one write.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "api/Api.h"
#include "http/ByteBudget.h"
#include "http/ConnectionTable.h"
#include "http/HttpLimits.h"
#include "http/WorkerPool.h"
#include "log/Log.h"
#include "metrics/Metrics.h"

namespace server {

// What every connection of one server shares.
struct ConnectionContext {
    Api& api;
    Log& log;
    Metrics& metrics;
    const HttpLimits& limits;
    WorkerPool& workers;      // every request but those that hash a password
    WorkerPool& hashWorkers;  // log-ins, registrations, deletions: they wait on the password hasher
    ConnectionTable& table;   // the listener's own table
    ByteBudget& inFlight;
    std::atomic<bool>& stopping;
    // Called once a connection of the table has closed and left it.
    std::function<void()> closed;
};

// What a connection does.
enum class ConnectionRole {
    kPublic,   // the game's exchanges
    kMetrics,  // the operator's listener: GET /metrics only
    kRefused,  // over a connection cap: one 503 answer, then close; in no table
};

// Starts serving an accepted socket. `tls` is null for plain HTTP. For kRefused, `refusal` is the
// answer it gets.
void StartConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls,
                     ConnectionContext& context, ConnectionRole role, std::string address,
                     ApiResponse refusal = {});

}  // namespace server
