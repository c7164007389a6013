// Every counter is a relaxed atomic in a fixed table, so counting a request is a short scan of the
// exchange names and three increments, with no lock and no allocation. The request counters are
// kept in a few shards, a thread counting into the one its id picks, so that threads answering at
// once seldom share a cache line; Text() adds the shards up. It reads them while others count;
// each histogram's _count is the sum of the buckets it read, so that one scrape's buckets and count
// always agree.
#include "metrics/Metrics.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace server {

namespace {

// The exchange names of Api::Describe; the last one takes every name it does not know.
constexpr std::array<std::string_view, 12> kExchanges{"upload", "login",        "register", "topups",
                                                      "shop",   "config",       "delete",   "saves",
                                                      "pay",    "pay_complete", "health",   "other"};
constexpr std::size_t kOtherExchange = kExchanges.size() - 1;

// Statuses 100 to 599 have a counter each; any other number is counted in one slot of its own.
constexpr int kFirstStatus = 100;
constexpr int kLastStatus = 599;
constexpr std::size_t kStatusSlots = kLastStatus - kFirstStatus + 2;
constexpr std::size_t kOtherStatus = kStatusSlots - 1;

// Upper bounds of the latency buckets in seconds, from a fast read to a log-in waiting for the
// hash workers; one more bucket above the last takes the rest (+Inf).
constexpr std::array<double, 13> kBounds{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                         0.25,  0.5,    1.0,   2.5,  5.0,   10.0};
// Durations are summed in whole nanoseconds; one request counts at most this long, so that a
// wild duration can neither overflow the sum nor make the conversion undefined.
constexpr double kLongestSeconds = 1e6;

static_assert(static_cast<std::size_t>(RefusedBy::kMalformed) + 1 == kRefusalKinds,
              "every refusal kind has a counter");

using Counter = std::atomic<std::uint64_t>;

struct ExchangeCounters {
    std::array<Counter, kStatusSlots> byStatus{};
    std::array<Counter, kBounds.size() + 1> byBucket{};  // not cumulative; Text() adds them up
    Counter nanoseconds{};
};

// One shard of the request counters, on cache lines of its own.
struct alignas(64) Shard {
    std::array<ExchangeCounters, kExchanges.size()> exchanges{};
};
constexpr std::size_t kShards = 8;

std::size_t ThisThreadsShard() {
    // Thread ids are addresses a large power of two apart: the multiplication spreads them.
    std::uint64_t id = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ULL) >> 61);
}
static_assert(kShards == 8, "ThisThreadsShard keeps the top three bits");

std::size_t ExchangeIndex(std::string_view name) {
    for (std::size_t i = 0; i < kOtherExchange; ++i) {
        if (kExchanges[i] == name) {
            return i;
        }
    }
    return kOtherExchange;
}

std::size_t StatusIndex(int status) {
    return status >= kFirstStatus && status <= kLastStatus ? static_cast<std::size_t>(status - kFirstStatus)
                                                           : kOtherStatus;
}

std::string StatusLabel(std::size_t index) {
    return index == kOtherStatus ? "other" : std::to_string(static_cast<int>(index) + kFirstStatus);
}

void Increment(Counter& counter, std::uint64_t by = 1) {
    counter.fetch_add(by, std::memory_order_relaxed);
}

std::uint64_t Read(const Counter& counter) {
    return counter.load(std::memory_order_relaxed);
}

// The shortest decimal text that reads back as the same double.
std::string Number(double value) {
    std::array<char, 32> text{};
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("NaN");
}

void Family(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out.append("# HELP ").append(name).append(" ").append(help).append("\n");
    out.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

// One sample line; labels are name and value pairs, written in the order given.
void Sample(std::string& out, std::string_view name,
            std::initializer_list<std::pair<std::string_view, std::string_view>> labels,
            std::string_view value) {
    out.append(name);
    if (labels.size() > 0) {
        out.append("{");
        bool first = true;
        for (const auto& [label, text] : labels) {
            out.append(first ? "" : ",")
                .append(label)
                .append("=\"")
                .append(PrometheusLabelValue(text))
                .append("\"");
            first = false;
        }
        out.append("}");
    }
    out.append(" ").append(value).append("\n");
}

}  // namespace

struct Metrics::State {
    std::array<Shard, kShards> shards{};
    std::atomic<std::int64_t> openConnections{0};
    std::array<Counter, kRefusalKinds> refusals{};
    Counter databaseErrors{};

    std::mutex probeMutex;
    std::function<std::size_t()> probe;
};

Metrics::Metrics() : state_(new State) {}

Metrics::~Metrics() {
    delete state_;
}

void Metrics::CountRequest(std::string_view exchange, int status, double seconds) {
    ExchangeCounters& counters = state_->shards[ThisThreadsShard()].exchanges[ExchangeIndex(exchange)];
    Increment(counters.byStatus[StatusIndex(status)]);
    // NaN and negative durations (a clock stepped back) count as zero.
    double clamped = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, kLongestSeconds);
    auto bucket =
        static_cast<std::size_t>(std::lower_bound(kBounds.begin(), kBounds.end(), clamped) - kBounds.begin());
    Increment(counters.byBucket[bucket]);
    Increment(counters.nanoseconds, static_cast<std::uint64_t>(std::llround(clamped * 1e9)));
}

void Metrics::ConnectionOpened() {
    state_->openConnections.fetch_add(1, std::memory_order_relaxed);
}

void Metrics::ConnectionClosed() {
    state_->openConnections.fetch_sub(1, std::memory_order_relaxed);
}

void Metrics::CountRefusal(RefusedBy reason) {
    auto index = static_cast<std::size_t>(reason);
    if (index < kRefusalKinds) {
        Increment(state_->refusals[index]);
    }
}

void Metrics::CountDatabaseError() {
    Increment(state_->databaseErrors);
}

void Metrics::SetHashQueueProbe(std::function<std::size_t()> probe) {
    std::lock_guard lock(state_->probeMutex);
    state_->probe = std::move(probe);
}

std::string Metrics::Text() const {
    std::string out;
    out.reserve(8192);

    Family(out, "stockpot_requests_total", "counter", "Answered requests by exchange and HTTP status.");
    for (std::size_t e = 0; e < kExchanges.size(); ++e) {
        for (std::size_t s = 0; s < kStatusSlots; ++s) {
            std::uint64_t count = 0;
            for (const Shard& shard : state_->shards) {
                count += Read(shard.exchanges[e].byStatus[s]);
            }
            if (count > 0) {
                Sample(out, "stockpot_requests_total",
                       {{"exchange", kExchanges[e]}, {"status", StatusLabel(s)}}, std::to_string(count));
            }
        }
    }

    Family(out, "stockpot_request_duration_seconds", "histogram",
           "Time from a request's first byte to its answer, by exchange.");
    for (std::size_t e = 0; e < kExchanges.size(); ++e) {
        std::uint64_t cumulative = 0;
        std::uint64_t nanoseconds = 0;
        for (const Shard& shard : state_->shards) {
            nanoseconds += Read(shard.exchanges[e].nanoseconds);
        }
        for (std::size_t b = 0; b <= kBounds.size(); ++b) {
            for (const Shard& shard : state_->shards) {
                cumulative += Read(shard.exchanges[e].byBucket[b]);
            }
            std::string bound = b < kBounds.size() ? Number(kBounds[b]) : std::string("+Inf");
            Sample(out, "stockpot_request_duration_seconds_bucket",
                   {{"exchange", kExchanges[e]}, {"le", bound}}, std::to_string(cumulative));
        }
        Sample(out, "stockpot_request_duration_seconds_sum", {{"exchange", kExchanges[e]}},
               Number(static_cast<double>(nanoseconds) / 1e9));
        Sample(out, "stockpot_request_duration_seconds_count", {{"exchange", kExchanges[e]}},
               std::to_string(cumulative));
    }

    Family(out, "stockpot_open_connections", "gauge", "Client connections open now.");
    Sample(out, "stockpot_open_connections", {},
           std::to_string(state_->openConnections.load(std::memory_order_relaxed)));

    Family(out, "stockpot_refusals_total", "counter",
           "Requests and connections the HTTP layer refused, by the limit that refused them.");
    for (std::size_t r = 0; r < kRefusalKinds; ++r) {
        Sample(out, "stockpot_refusals_total", {{"limit", RefusalName(static_cast<RefusedBy>(r))}},
               std::to_string(Read(state_->refusals[r])));
    }

    // The probe is copied out so that it runs without the lock: it may take the hasher's own.
    std::function<std::size_t()> probe;
    {
        std::lock_guard lock(state_->probeMutex);
        probe = state_->probe;
    }
    std::size_t queued = 0;
    if (probe) {
        try {
            queued = probe();
        } catch (...) {
            // A probe that fails reads as an empty queue rather than costing the scrape.
        }
    }
    Family(out, "stockpot_hash_queue_length", "gauge", "Password hashes waiting for a hash worker.");
    Sample(out, "stockpot_hash_queue_length", {}, std::to_string(queued));

    Family(out, "stockpot_database_errors_total", "counter", "Requests the database failed.");
    Sample(out, "stockpot_database_errors_total", {}, std::to_string(Read(state_->databaseErrors)));
    return out;
}

std::string_view RefusalName(RefusedBy reason) {
    switch (reason) {
        case RefusedBy::kConnections:
            return "connections";
        case RefusedBy::kConnectionsPerAddress:
            return "connections_per_address";
        case RefusedBy::kHeaderDeadline:
            return "header_deadline";
        case RefusedBy::kBodyDeadline:
            return "body_deadline";
        case RefusedBy::kHeaderSize:
            return "header_size";
        case RefusedBy::kHeaderCount:
            return "header_count";
        case RefusedBy::kBodySize:
            return "body_size";
        case RefusedBy::kBytesInFlight:
            return "bytes_in_flight";
        case RefusedBy::kQueueFull:
            return "queue_full";
        case RefusedBy::kStopping:
            return "stopping";
        case RefusedBy::kMalformed:
            return "malformed";
    }
    return "unknown";
}

std::string PrometheusLabelValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '"') {
            escaped += "\\\"";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace server
