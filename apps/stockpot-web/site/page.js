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

  // A long press on the game is a tap held, not the browser's menu for a picture. (In page.js:
  // the server's content security policy runs no script written in the page itself.)
  document.getElementById("canvas").addEventListener("contextmenu", (event) => event.preventDefault());

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The player's data folder lives in IndexedDB. It is read in while the game draws its first
    // frame, which needs none of it; the game opens its store once it is in (0 reading, 1 read,
    // 2 the browser refused it).
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.stockpotStorageRead = 0;
      FS.syncfs(true, (err) => {
        if (err) console.warn("stockpot: the browser's storage could not be read: " + err);
        Module.stockpotStorageRead = err ? 2 : 1;
      });
    }],
    stockpotStarted: () => {
      status.hidden = true;
      window.stockpotStartedAt = performance.now();
      savesShown = true;
      placeSaves();
    },
    stockpotFailed: (message) => say("The game cannot start: " + message),
    onAbort: (what) => say("The game stopped: " + what),
  };

  // The saved game carried to and from another device: the store's text, the same as the
  // desktop's data folder and --save file hold. The two buttons sit in the margin the game's
  // picture (the canvas) leaves on the screen, and are not shown when there is none to hold them.
  const saves = document.getElementById("saves");
  const note = document.getElementById("saveNote");
  const importFile = document.getElementById("importFile");
  let savesShown = false;
  let noteTimer = 0;
  const tell = (text) => {
    window.stockpotSaveNote = text;
    note.textContent = text;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, 8000);
  };
  const placeSaves = () => {
    if (!savesShown) return;
    const r = Module.canvas.getBoundingClientRect();
    // The canvas is centred: the margin below it is as large as the one above.
    const below = window.innerHeight - r.bottom;
    const beside = r.left;
    saves.style.left = saves.style.right = saves.style.bottom = "";
    saves.style.flexDirection = "row";
    saves.style.justifyContent = "center";
    if (below >= 44) {
      saves.style.left = r.left + "px";
      saves.style.right = (window.innerWidth - r.right) + "px";
      saves.style.bottom = ((below - 34) / 2) + "px";
    } else if (beside >= 180) {
      saves.style.flexDirection = "column";
      saves.style.left = "12px";
      saves.style.bottom = (window.innerHeight - r.bottom + 12) + "px";
    } else {
      saves.hidden = true;
      return;
    }
    saves.hidden = false;
  };
  window.addEventListener("resize", placeSaves);
  // The text as a file the browser downloads, named with the day it was made.
  window.stockpotExportSave = () => {
    const text = UTF8ToString(Module._stockpot_web_export_save());
    if (!text) {
      tell("There is no saved game to export yet.");
      return null;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    link.download = "stockpot-save-" + new Date().toISOString().slice(0, 10) + ".json";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    tell("The saved game is exported (" + link.download + ").");
    return text;
  };
  // A store text put in place of the game here, after the game's own checks; the game it
  // replaces is kept under the account's "Earlier saved games".
  window.stockpotImportSave = (text) => {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = Module._malloc(size);
    stringToUTF8(text, buffer, size);
    const error = UTF8ToString(Module._stockpot_web_import_save(buffer));
    Module._free(buffer);
    tell(error ? "The file was not imported: " + error + ". The game here is unchanged."
               : "The saved game is imported; the one it replaced is kept under \"Earlier saved games\".");
    return error;
  };
  document.getElementById("exportSave").addEventListener("click", () => window.stockpotExportSave());
  document.getElementById("importSave").addEventListener("click", () => importFile.click());
  importFile.addEventListener("change", () => {
    const file = importFile.files && importFile.files[0];
    importFile.value = "";
    if (!file) return;
    // A saved game is a few kilobytes; anything far larger is no saved game and is not read.
    if (file.size > 16 * 1024 * 1024) {
      tell("The file was not imported: it is too large to be a saved game. The game here is unchanged.");
      return;
    }
    if (!window.confirm("Put the saved game from " + file.name + " in place of the game here? " +
                        "The game here is kept under \"Earlier saved games\".")) {
      return;
    }
    file.text().then((text) => window.stockpotImportSave(text),
                     () => tell("The file could not be read. The game here is unchanged."));
  });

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
