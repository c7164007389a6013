/*
 * Turns a database address into the list of keyword and value pairs that a connect needs. The
 * constructor lets libpq parse the address, copies the parameters that were set, takes over a
 * connect_timeout given there, and then appends defaults for what is absent. That order matters,
 * because Value, which decides what is absent, searches the list built so far.
 */
#include "storage/PostgresOptions.h"

#include <libpq-fe.h>

#include <memory>

#include "storage/Storage.h"

namespace server {

namespace {

// libpq's connect_timeout is in whole seconds, and it takes 1 as 2.
std::string WholeSeconds(std::chrono::milliseconds timeout) {
    // Rounds up, then raises to 2: 5000 ms gives 5, 2500 ms gives 3 and 400 ms gives 2.
    auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count();
    return std::to_string(seconds < 2 ? 2 : seconds);
}

}  // namespace

PostgresOptions::PostgresOptions(std::string_view conninfo, const PostgresSettings& settings)
    : connectTimeout_(settings.connectTimeout) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
        PQconninfoParse(std::string(conninfo).c_str(), &error), &PQconninfoFree);
    if (!parsed) {
        // libpq leaves error null when it ran out of memory. The text is copied before PQfreemem
        // releases it.
        std::string message = error ? error : "out of memory";
        PQfreemem(error);
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        throw StorageError("postgresql: the database address cannot be read: " + message);
    }
    for (const PQconninfoOption* option = parsed.get(); option->keyword; ++option) {
        // PQconninfoParse lists every keyword it knows, with a null value for those the address
        // does not mention.
        if (option->val) {
            parameters_.emplace_back(option->keyword, option->val);
        }
    }
    if (std::string timeout = Value("connect_timeout"); !timeout.empty()) {
        try {
            long long seconds = std::stoll(timeout);
            // A value of 10 gives 10 seconds; 0 and negative values give 0, which makes the
            // connect wait without a deadline.
            connectTimeout_ = std::chrono::seconds(seconds < 0 ? 0 : seconds);
        } catch (const std::exception&) {
            throw StorageError("postgresql: connect_timeout in the database address is not a number");
        }
    }
    // An empty value counts as not set, so the default is added for it as well.
    auto add = [this](const char* keyword, std::string value) {
        if (Value(keyword).empty()) {
            parameters_.emplace_back(keyword, std::move(value));
        }
    };
    // libpq applies connect_timeout in its blocking connect only; the connection's own poll loop
    // keeps the deadline (in milliseconds), and the parameter goes along for a blocking connect.
    add("connect_timeout", WholeSeconds(settings.connectTimeout));
    add("keepalives", "1");
    add("keepalives_idle", std::to_string(settings.keepaliveIdle.count()));
    add("keepalives_interval", std::to_string(settings.keepaliveInterval.count()));
    add("keepalives_count", std::to_string(settings.keepaliveCount));
    setsStatementTimeout_ = Value("options").find("statement_timeout") == std::string::npos;
}

std::string PostgresOptions::Value(std::string_view keyword) const {
    for (const auto& [key, value] : parameters_) {
        if (key == keyword) {
            return value;
        }
    }
    return {};
}

}  // namespace server
