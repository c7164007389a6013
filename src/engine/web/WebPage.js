// The browser's side of engine/web (linked with --js-library): the page's visibility and the
// saved data's writes to IndexedDB.
mergeInto(LibraryManager.library, {
  // Tells WebLoop when the page is hidden or shown again (stockpot_web_page_hidden).
  stockpot_web_listen_visibility: function () {
    const hidden = () => Module["_stockpot_web_page_hidden"](document.visibilityState === "hidden" ? 1 : 0);
    document.addEventListener("visibilitychange", hidden);
    window.addEventListener("pagehide", () => Module["_stockpot_web_page_hidden"](1));
    window.addEventListener("pageshow", hidden);
  },

  // Writes the data folder's changes to IndexedDB, one write at a time; a call during a write
  // makes one more after it. Each write's result goes to stockpot_web_storage_result: 0 written,
  // 1 storage full, 2 refused otherwise.
  stockpot_web_flush_storage__deps: ["$FS"],
  stockpot_web_flush_storage: function () {
    const s = Module.stockpotStorage || (Module.stockpotStorage = { busy: false, again: false, pending: 0 });
    const run = () => {
      s.busy = true;
      s.pending++;
      FS.syncfs(false, (err) => {
        s.busy = false;
        s.pending--;
        let code = 0;
        if (err) {
          const name = String((err && (err.name || (err.target && err.target.error && err.target.error.name))) || err);
          code = name.indexOf("Quota") >= 0 ? 1 : 2;
          console.warn("stockpot: the saved data did not reach the browser's storage: " + name);
        }
        Module["_stockpot_web_storage_result"](code);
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
  },

  // Whether the page has read the data folder in from IndexedDB: 0 not yet, 1 read (or nothing
  // to read: a page that mounts no storage), 2 the browser refused it.
  stockpot_web_storage_read: function () {
    return Module.stockpotStorageRead === undefined ? 1 : Module.stockpotStorageRead;
  },

  stockpot_web_storage_pending: function () {
    return Module.stockpotStorage ? Module.stockpotStorage.pending + (Module.stockpotStorage.again ? 1 : 0) : 0;
  },

  // Asks the browser to keep the site's storage when space runs short.
  stockpot_web_ask_persist: function () {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => { Module.stockpotPersisted = granted; }, () => {});
    }
  },
});
