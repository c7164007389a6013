/*
 * Passes storage requests to the page's JavaScript and turns its integer codes into a Reading or a
 * message. Write results come back separately: the page calls stockpot_web_storage_result, which
 * overwrites lastResult, and Error() reads the latest one.
 */
#include "engine/web/WebStorage.h"

#include <emscripten.h>

// WebPage.js
extern "C" {
void stockpot_web_flush_storage();
void stockpot_web_ask_persist();
int stockpot_web_storage_read();
int stockpot_web_storage_pending();
}

namespace engine::web {

namespace {

// What the last write to IndexedDB did: 0 reached it, 1 storage full, 2 refused otherwise.
int lastResult = 0;

}  // namespace

WebStorage::Reading WebStorage::ReadIn() {
    switch (stockpot_web_storage_read()) {
        case 0:
            return Reading::Pending;
        case 1:
            return Reading::Done;
        // Codes other than 0 and 1 count as refused, so an unexpected one never passes for a
        // finished read.
        default:
            return Reading::Refused;
    }
}

void WebStorage::Flush() {
    stockpot_web_flush_storage();
}

void WebStorage::AskToPersist() {
    stockpot_web_ask_persist();
}

std::string WebStorage::Error() {
    switch (lastResult) {
        case 0:
            return {};
        case 1:
            return "the browser's storage for this site is full";
        default:
            return "the browser refused to store the game";
    }
}

int WebStorage::Pending() {
    return stockpot_web_storage_pending();
}

}  // namespace engine::web

// Exported under its plain C name so that JavaScript can call it.
extern "C" EMSCRIPTEN_KEEPALIVE void stockpot_web_storage_result(int code) {
    engine::web::lastResult = code;
}
