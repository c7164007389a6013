// Starts the game's page: one tab at a time (a Web Lock held while the page lives), the saved
// data read in from IndexedDB before the game starts, and the service worker that lets the game
// start offline.
(function () {
  "use strict";
  const status = document.getElementById("status");
  const say = (text) => {
    status.textContent = text;
    status.hidden = false;
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The player's data folder lives in IndexedDB; it is read in before main starts.
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addRunDependency("stockpot-storage");
      FS.syncfs(true, (err) => {
        if (err) {
          console.warn("stockpot: the browser's storage could not be read: " + err);
          Module.stockpotStorageError = String(err);
        }
        removeRunDependency("stockpot-storage");
      });
    }],
    stockpotStarted: () => {
      status.hidden = true;
      window.stockpotStartedAt = performance.now();
    },
    stockpotFailed: (message) => say("The game cannot start: " + message),
    onAbort: (what) => say("The game stopped: " + what),
  };

  const start = () => {
    const script = document.createElement("script");
    script.src = "stockpot.js";
    script.onerror = () => say("The game's files could not be loaded.");
    document.body.appendChild(script);
  };

  // The data folder's lock, as on the desktop: a second tab of the game is told and stops.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("stockpot-game", { ifAvailable: true }, (lock) => {
      if (lock === null) {
        window.stockpotRefused = true;
        say("The game is already open in another tab; close it first.");
        return undefined;
      }
      start();
      return new Promise(() => {});  // held for as long as the page lives
    });
  } else {
    start();
  }

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((err) => console.warn("stockpot: no offline start: " + err));
  }
})();
