// Placeholder bodies so that the HTTP layer links while the counters are being written.
#include "metrics/Metrics.h"

namespace server {

struct Metrics::State {};

Metrics::Metrics() : state_(new State) {}
Metrics::~Metrics() {
    delete state_;
}
void Metrics::CountRequest(std::string_view, int, double) {}
void Metrics::ConnectionOpened() {}
void Metrics::ConnectionClosed() {}
void Metrics::CountRefusal(RefusedBy) {}
void Metrics::CountDatabaseError() {}
void Metrics::SetHashQueueProbe(std::function<std::size_t()>) {}
std::string Metrics::Text() const {
    return {};
}
std::string_view RefusalName(RefusedBy) {
    return "unknown";
}

}  // namespace server
