// The cost of the operator's counters on the request path: counting one answered request, from one
// thread and from several at once into the same counters, beside the floor of one relaxed atomic
// increment shared the same way; and one scrape of the whole text.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string_view>

#include "metrics/Metrics.h"

namespace {

// Shared by every thread of a run, as the server's one Metrics is.
server::Metrics& SharedMetrics() {
    static server::Metrics metrics;
    return metrics;
}

std::atomic<std::uint64_t>& SharedCounter() {
    static std::atomic<std::uint64_t> counter{0};
    return counter;
}

// The request mix of a playing client: mostly top-ups and uploads, a few log-ins.
constexpr std::string_view kExchanges[] = {"topups", "upload", "topups", "login", "health", "shop", "other"};

void BM_CountRequest(benchmark::State& state) {
    server::Metrics& metrics = SharedMetrics();
    std::size_t i = static_cast<std::size_t>(state.thread_index());
    for (auto _ : state) {
        metrics.CountRequest(kExchanges[i % std::size(kExchanges)], 200,
                             0.0004 * static_cast<double>(i % 50));
        ++i;
    }
}
BENCHMARK(BM_CountRequest)->Threads(1)->Threads(6)->UseRealTime();

void BM_SharedIncrementFloor(benchmark::State& state) {
    std::atomic<std::uint64_t>& counter = SharedCounter();
    for (auto _ : state) {
        counter.fetch_add(1, std::memory_order_relaxed);
    }
}
BENCHMARK(BM_SharedIncrementFloor)->Threads(1)->Threads(6)->UseRealTime();

void BM_Text(benchmark::State& state) {
    server::Metrics metrics;
    for (int status : {200, 401, 404, 413, 429, 500}) {
        for (std::string_view exchange : kExchanges) {
            metrics.CountRequest(exchange, status, 0.01);
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = metrics.Text();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Text);

}  // namespace

BENCHMARK_MAIN();
