#include "engine/web/WebStorage.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// What the last write to IndexedDB did: 0 reached it, 1 storage full, 2 refused otherwise.
int lastResult = 0;

}  // namespace

void WebStorage::Flush() {
    EM_ASM({
        const s =
            Module.stockpotStorage || (Module.stockpotStorage = {busy : false, again : false, pending : 0});
        const run = () = > {
            s.busy = true;
            s.pending++;
            FS.syncfs(
                false, (err) = > {
                    s.busy = false;
                    s.pending--;
                    let code = 0;
                    if (err) {
                        const name = (err && (err.name ||
                                              (err.target && err.target.error && err.target.error.name))) ||
                                     "";
                        code = String(name).indexOf("Quota") >= 0 ? 1 : 2;
                        console.warn("stockpot: the saved data did not reach the browser storage: " + name);
                    }
                    Module._stockpot_web_storage_result(code);
                    if (s.again) {
                        s.again = false;
                        run();
                    }
                });
        };
        if (s.busy) {
            s.again = true;
        } else {
            run();
        }
    });
}

void WebStorage::AskToPersist() {
    EM_ASM({
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().then((granted) = > { Module.stockpotPersisted = granted; },
                                             () = > {});
        }
    });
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
    return EM_ASM_INT({ return Module.stockpotStorage ? Module.stockpotStorage.pending : 0; });
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void stockpot_web_storage_result(int code) {
    engine::web::lastResult = code;
}
