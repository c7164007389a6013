// The game's web build in headless Chromium (Debian's), driven through the DevTools protocol:
// a phone's viewport (390 x 844 CSS pixels at pixel ratio 3, touch), the real buttons tapped
// where the game draws them, the saved data through reloads, a killed page, a second tab, an
// offline start from the service worker, a second browser profile, and a saved game carried
// to and from the desktop's tools (--sim PATH/stockpot-sim). A screenshot of each step
// goes to the shots folder.
//
//   node tests/web/browser-test.js --site build/web/site --server PATH/stockpot-server --shots DIR
"use strict";
const { chromium } = require("playwright-core");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const args = {};
for (let i = 2; i < process.argv.length; i += 2) {
  args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
}
const site = path.resolve(args.site || "build/web/site");
const serverBinary = args.server;
const shots = path.resolve(args.shots || "build/web/shots");
const chromiumPath = args.chromium || "/usr/bin/chromium";
// The desktop's headless tools: they make a saved game to import and load the browser's export.
const simBinary = args.sim;
fs.mkdirSync(shots, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), "stockpot-web-test-"));

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const email = "web-" + process.pid + "@example.com";
const password = "web-test-password-" + process.pid;

let passed = 0;
let failed = 0;
const check = (ok, what) => {
  if (ok) {
    passed++;
    console.log("ok: " + what);
  } else {
    failed++;
    console.log("FAILED: " + what);
  }
  return ok;
};

// The game server on a free loopback port, with the site beside its API.
let server = null;
let base = null;
const startServer = () =>
  new Promise((resolve, reject) => {
    const listen = base ? base.replace("http://", "").replace(/\/$/, "") : "127.0.0.1:0";
    server = spawn(serverBinary, ["serve", "--listen", listen, "--web", site, "--db",
                                  "sqlite:" + path.join(work, "server.db"), "--test-weak-password-hashing"],
                   { stdio: ["ignore", "ignore", "pipe"] });
    let log = "";
    server.stderr.on("data", (chunk) => {
      log += chunk;
      const m = /listening on (http:\/\/[0-9.]+:[0-9]+)/.exec(log);
      if (m && !base) {
        base = m[1] + "/";
      }
      if (m) {
        resolve();
      }
    });
    server.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + log)));
  });
const stopServer = () =>
  new Promise((resolve) => {
    server.removeAllListeners("exit");
    server.on("exit", () => resolve());
    server.kill("SIGTERM");
  });

const started = (page) => page.waitForFunction(() => window.stockpotStartedAt !== undefined, null, { timeout: 60000 });

// Where the game shows the object `name` (CSS pixels), or null.
const locate = (page, name) =>
  page.evaluate((n) => {
    if (!window.Module || !Module._stockpot_web_locate) return null;
    const size = lengthBytesUTF8(n) + 1;
    const text = Module._malloc(size);
    stringToUTF8(n, text, size);
    const xy = Module._malloc(8);
    const found = Module._stockpot_web_locate(text, xy);
    const at = found ? [Module.HEAPF32[xy >> 2], Module.HEAPF32[(xy >> 2) + 1]] : null;
    Module._free(text);
    Module._free(xy);
    return at;
  }, name);

const waitFor = async (page, name, timeout = 20000) => {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await locate(page, name);
    if (at || Date.now() > end) return at;
    await page.waitForTimeout(100);
  }
};

// Taps the object with a finger, as a player does.
const tap = async (page, name) => {
  const at = await waitFor(page, name);
  if (!at) {
    // What the page showed instead, for the one who reads the failure.
    await page.screenshot({ path: path.join(shots, "missing-" + name.replace(/\//g, "-") + ".png") }).catch(() => {});
    throw new Error("nothing called " + name + " is shown");
  }
  await page.touchscreen.tap(at[0], at[1]);
  await page.waitForTimeout(400);
};

const type = async (page, text) => {
  await page.keyboard.type(text, { delay: 20 });
  await page.waitForTimeout(200);
};

// The game's saved record, as it was last written: pause the game as a hidden page does (it
// saves), read it, and resume.
const saved = async (page) => {
  const text = await page.evaluate(() => {
    Module._stockpot_web_page_hidden(1);
    const t = UTF8ToString(Module._stockpot_web_saved_text());
    Module._stockpot_web_page_hidden(0);
    return t;
  });
  try {
    return JSON.parse(text);
  } catch (e) {
    return null;
  }
};

// The store's text holds the game's record as text of its own; the figures the test follows.
const figures = (store) => {
  const found = { floors: -1, levels: -1, cash: -1, diamonds: -1, managers: -1 };
  const walk = (v) => {
    if (typeof v === "string" && v.startsWith("{")) {
      try {
        walk(JSON.parse(v));
      } catch (e) {}
    } else if (Array.isArray(v)) {
      v.forEach(walk);
    } else if (v && typeof v === "object") {
      if (typeof v.cash === "number" && typeof v.diamond === "number") {
        found.cash = v.cash;
        found.diamonds = v.diamond;
      }
      if (Array.isArray(v.kitchen) && v.restaurant) {
        found.floors = v.kitchen.length;
        found.levels = v.kitchen.reduce((sum, k) => sum + (k.level || 0), 0);
        found.managers = Array.isArray(v.profile) ? v.profile.length : 0;
      }
      Object.values(v).forEach(walk);
    }
  };
  // Only the game's own entry: the shell's backups of earlier games hold records too.
  walk(store && typeof store["stockpot.game"] === "string" ? store["stockpot.game"] : store);
  return found;
};

// Kills a profile's page processes at once (SIGKILL), as a phone's system kills a page it needs
// the memory of: no event reaches the page.
const killRenderers = (profile) => {
  let count = 0;
  for (const pid of fs.readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(pid)) continue;
    let command = "";
    try {
      command = fs.readFileSync("/proc/" + pid + "/cmdline", "utf8");
    } catch (e) {
      continue;
    }
    if (command.includes("--type=renderer") && command.includes(profile)) {
      process.kill(Number(pid), "SIGKILL");
      count++;
    }
  }
  return count;
};

// From the shell's main screen into the game.
const enterGame = async (page) => {
  await started(page);
  await tap(page, "play");
  return !!(await waitFor(page, "kitchen/levelButton", 30000));
};

const shot = (page, name) => page.screenshot({ path: path.join(shots, name + ".png") });

// The store's text as the page's "Export saved game" gives it, without downloading it.
const exported = (page) => page.evaluate(() => UTF8ToString(Module._stockpot_web_export_save()));

// Picks `file` in the page's "Import saved game" as a player does, and says yes to the question.
const importFile = async (page, file) => {
  page.once("dialog", (d) => d.accept());
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.tap("#importSave")]);
  await page.evaluate(() => { window.stockpotSaveNote = undefined; });
  await chooser.setFiles(file);
  await page.waitForFunction(() => window.stockpotSaveNote !== undefined, null, { timeout: 10000 });
  return page.evaluate(() => window.stockpotSaveNote);
};

// A game played by the desktop's bot imported in the browser, a broken file refused, and the
// browser's export loaded by the desktop's code, each with the same cash, diamonds, floors,
// levels and managers.
const carrySaves = async (profile) => {
  const page = profile.pages()[0] || (await profile.newPage());
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  try {
    const desktopSave = path.join(work, "desktop-save.json");
    execFileSync(simBinary, ["play", "--hours", "0.5", "--seed", "3", "--save", desktopSave], { stdio: "ignore" });
    const desktop = figures(JSON.parse(fs.readFileSync(desktopSave, "utf8")));
    await page.goto(base);
    await started(page);
    // A player of its own, in the game: the import puts the desktop's game in place under it.
    await tap(page, "play");
    await tap(page, "email");
    await type(page, "carry-" + email);
    await tap(page, "password");
    await type(page, password);
    await tap(page, "agreeTerms");
    await tap(page, "agreePrivacy");
    await tap(page, "signup");
    await waitFor(page, "unlockCash", 30000);
    check(await page.isVisible("#importSave") && await page.isVisible("#exportSave"),
          "the page offers to export and import the saved game");
    await shot(page, "12-saves");

    const broken = path.join(work, "broken-save.json");
    fs.writeFileSync(broken, fs.readFileSync(desktopSave, "utf8").slice(0, 200));
    const before = figures(await saved(page));
    const refused = await importFile(page, broken);
    await page.waitForTimeout(500);
    check(refused.includes("not imported") && JSON.stringify(figures(await saved(page))) === JSON.stringify(before),
          "a broken file is refused and the game here is unchanged (" + refused + ")");
    await shot(page, "13-broken-import");

    // The game scene starts again on the imported game; its cash may grow (its managers work,
    // the time since the bot's last save is paid), the rest stays as the desktop left it.
    const same = (f) => f.floors === desktop.floors && f.levels === desktop.levels && f.managers === desktop.managers &&
                        f.diamonds === desktop.diamonds && f.cash >= desktop.cash;
    const told = await importFile(page, desktopSave);
    await waitFor(page, "kitchen/levelButton", 30000);
    await page.waitForTimeout(1500);
    let f = figures(await saved(page));
    check(told.includes("is imported") && desktop.floors > 1 && same(f),
          "a game from the desktop imports into a running game with its figures (" + JSON.stringify(desktop) + ", " +
          JSON.stringify(f) + ")");
    await shot(page, "14-imported");
    await page.reload();
    check(await enterGame(page), "the imported game plays after a reload");
    await page.waitForTimeout(1000);
    f = figures(await saved(page));
    check(same(f), "after a reload the imported game is there (" + JSON.stringify(f) + ")");
    await shot(page, "15-imported-game");

    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.evaluate(() => window.stockpotExportSave())]);
    const browserSave = path.join(work, "browser-save.json");
    await download.saveAs(browserSave);
    const browser = figures(JSON.parse(fs.readFileSync(browserSave, "utf8")));
    const loaded = figures(JSON.parse(execFileSync(simBinary, ["check-save", browserSave], { encoding: "utf8" })));
    check(same(browser) && JSON.stringify(loaded) === JSON.stringify(browser),
          "the browser's export loads on the desktop with the same figures (" + JSON.stringify(loaded) + ")");
  } finally {
    await profile.close();
  }
};

(async () => {
  await startServer();
  const profileA = await chromium.launchPersistentContext(path.join(work, "profile-a"),
                                                          { executablePath: chromiumPath, ...phone });
  let page = profileA.pages()[0] || (await profileA.newPage());
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  try {
    await page.goto(base);
    await started(page);
    check(true, "the game loads");
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                              document.documentElement.scrollHeight]);
    // The game's 720 x 1280 picture across the phone's width, at its pixel ratio.
    check(canvas[0] === 1170 && canvas[1] === 2080 && canvas[2] === 844,
          "the canvas is the game's picture in the phone's pixels, with no page scroll (" + canvas + ")");
    await waitFor(page, "play");
    await shot(page, "01-main");

    // Sign up, which starts the game.
    await tap(page, "play");
    await tap(page, "email");
    await type(page, email);
    await tap(page, "password");
    await type(page, password);
    await tap(page, "agreeTerms");
    await tap(page, "agreePrivacy");
    await shot(page, "02-sign-up");
    await tap(page, "signup");
    check(!!(await waitFor(page, "unlockCash", 30000)), "signed up, the game shows the first floor's purchase");
    await shot(page, "03-game");

    await tap(page, "unlockCash");
    await page.waitForTimeout(1000);
    let f = figures(await saved(page));
    check(f.floors === 1, "the tutorial's first floor is bought by a tap (" + JSON.stringify(f) + ")");
    await shot(page, "04-first-floor");
    // Cook, carry and sell by hand until the floor's next level is bought.
    const cook = async () => {
      await tap(page, "kitchen/tap");
      await tap(page, "elevator/tap");
      await tap(page, "restaurant/tap");
      await page.waitForTimeout(2000);
    };
    let price = 0;
    for (let round = 0; round < 30 && f.levels < 2; round++) {
      await cook();
      const cash = figures(await saved(page)).cash;
      await tap(page, "kitchen/levelButton");
      await tap(page, "upgrade");
      await tap(page, "close").catch(() => {});
      f = figures(await saved(page));
      price = cash - f.cash;
    }
    const levels = f.levels;
    check(levels >= 2, "a level is bought (" + JSON.stringify(f) + ")");
    await shot(page, "05-level");

    await page.reload();
    await enterGame(page);
    f = figures(await saved(page));
    check(f.floors === 1 && f.levels === levels, "after a reload the purchase is there (" + JSON.stringify(f) + ")");
    await shot(page, "06-reloaded");

    // A level bought, and the page killed one second later without a chance to save.
    // Cash for the next level (dearer than the last), then the level bought and the page
    // killed a second later, with no chance to save on its way out.
    for (let round = 0; round < 40 && f.cash < 3 * price; round++) {
      await cook();
      f = figures(await saved(page));
    }
    await tap(page, "kitchen/levelButton");
    await tap(page, "upgrade");
    await page.waitForTimeout(1000);
    const count = killRenderers(path.join(work, "profile-a"));
    check(count > 0, "the page's processes are killed one second after the purchase");
    await new Promise((resolve) => setTimeout(resolve, 500));
    const killed = page;
    page = await profileA.newPage();
    await killed.close().catch(() => {});
    await page.goto(base);
    await enterGame(page);
    f = figures(await saved(page));
    check(f.levels === levels + 1,
          "a page killed one second after a purchase keeps it (" + JSON.stringify(f) + ")");
    await shot(page, "07-after-kill");

    // The browser refuses to read the saved data (the page's storage turned off, a broken
    // database): the game says so and writes nothing over the saved game.
    await page.close();
    const refusing = await profileA.newPage();
    await refusing.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException("refused by the test", "UnknownError"); };
    });
    await refusing.goto(base);
    const told = await refusing.waitForFunction(() => {
      const status = document.getElementById("status");
      return !status.hidden && status.textContent.includes("saved data") && status.textContent;
    }, null, { timeout: 20000 }).then((h) => h.jsonValue(), () => "");
    await shot(refusing, "07-storage-refused");
    await refusing.close();
    page = await profileA.newPage();
    await page.goto(base);
    await enterGame(page);
    f = figures(await saved(page));
    check(told.includes("nothing was changed") && f.levels === levels + 1,
          "storage that cannot be read is told and the saved game stays (" + told + ")");

    const second = await profileA.newPage();
    await second.goto(base);
    await second.waitForFunction(() => window.stockpotRefused === true, null, { timeout: 20000 })
      .then(() => check(true, "a second tab is refused"), () => check(false, "a second tab is refused"));
    await shot(second, "08-second-tab");
    await second.close();

    // The service worker starts the game with the server stopped.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await stopServer();
    const online = page;
    page = await profileA.newPage();
    await online.close();
    await page.goto(base).catch(() => {});
    const offline = await started(page).then(() => true, () => false);
    check(offline, "with the server stopped, the game starts from the service worker");
    if (offline) {
      await waitFor(page, "play");
      await page.waitForTimeout(1000);
      await shot(page, "09-offline");
    }
    await page.close();
    await profileA.close();

    // Another browser: logging in restores the game.
    await startServer();
    const profileB = await chromium.launchPersistentContext(path.join(work, "profile-b"),
                                                            { executablePath: chromiumPath, ...phone });
    page = profileB.pages()[0] || (await profileB.newPage());
    await page.goto(base);
    await started(page);
    await tap(page, "play");
    await tap(page, "email");
    await type(page, email);
    await tap(page, "password");
    await type(page, password);
    await tap(page, "agreeTerms");
    await tap(page, "agreePrivacy");
    await shot(page, "10-log-in");
    await tap(page, "login");
    if (!(await waitFor(page, "kitchen/levelButton", 15000)) && (await locate(page, "play"))) {
      await tap(page, "play");
      await waitFor(page, "kitchen/levelButton", 15000);
    }
    await page.waitForTimeout(1000);
    f = figures(await saved(page));
    check(f.floors === 1 && f.levels === levels + 1,
          "a log-in from a second browser restores the game (" + JSON.stringify(f) + ")");
    await shot(page, "11-restored");
    await profileB.close();

    // The same saved game on the desktop and in the browser, both ways.
    await carrySaves(await chromium.launchPersistentContext(path.join(work, "profile-c"),
                                                            { executablePath: chromiumPath, ...phone }));
  } catch (e) {
    check(false, "the test ran to its end: " + e.message);
    await shot(page, "failure").catch(() => {});
  }
  await stopServer().catch(() => {});
  fs.rmSync(work, { recursive: true, force: true });
  console.log(passed + " passed, " + failed + " failed");
  process.exit(failed === 0 ? 0 : 1);
})();
