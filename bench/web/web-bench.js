// The web build's benchmark (bench/web/README.md): the site's transfer size (compressed as the
// server sends it), the first frame's time in a phone profile with the CPU slowed down 4 times,
// and the CPU time of a frame while the game is busy, each beside the bare page's (an SDL page
// that only clears and presents, built the same way) and, in the same run, the desktop release
// build's (its window under Xvfb when there is no display).
//
//   node bench/web/web-bench.js --site DIR --server PATH/stockpot-server
//                               [--desktop PATH/stockpot --sim PATH/stockpot-sim]
"use strict";
const { chromium } = require("../../tests/web/node_modules/playwright-core");
const { spawn, spawnSync, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const site = path.resolve(args.site || "build/web/bench-site");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "stockpot-web-bench-"));
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const transfer = (files) =>
  files.reduce((sum, f) => {
    const body = fs.readFileSync(path.join(site, f));
    const packed = zlib.gzipSync(body, { level: 9 });
    return sum + Math.min(body.length, packed.length);
  }, 0);

const startServer = () =>
  new Promise((resolve, reject) => {
    const server = spawn(args.server, ["serve", "--listen", "127.0.0.1:0", "--web", site, "--db",
                                       "sqlite:" + path.join(work, "db"), "--test-weak-password-hashing"],
                         { stdio: ["ignore", "ignore", "pipe"] });
    let log = "";
    server.stderr.on("data", (c) => {
      log += c;
      const m = /listening on (http:\/\/[0-9.]+:[0-9]+)/.exec(log);
      if (m) resolve({ server, base: m[1] + "/" });
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code + " " + log)));
  });

// Opens a page with the CPU slowed `slowdown` times; the first frame's time (navigation to the
// end of the first main-loop iteration), then the mean CPU time of the main loop's iterations
// over `seconds` (after `prepare`, which makes the page busy).
const measure = async (browser, url, slowdown, prepare, seconds) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.stockpotFrames = [];
    let start = 0;
    let module;
    const install = (m) => {
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => {
        const end = performance.now();
        if (window.stockpotFirstFrame === undefined) window.stockpotFirstFrame = end;
        window.stockpotFrames.push(end - start);
      };
    };
    // The page's own script makes Module: the hooks go on it as it is made.
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        if (m && !m.postMainLoop) install(m);
      },
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  await page.goto(url);
  await page.waitForFunction(() => window.stockpotFirstFrame !== undefined, null, { timeout: 120000 });
  const first = await page.evaluate(() => window.stockpotFirstFrame);
  if (prepare) await prepare(page);
  await page.evaluate(() => { window.stockpotFrames = []; });
  await page.waitForTimeout(seconds * 1000);
  const frames = await page.evaluate(() => window.stockpotFrames);
  await context.close();
  const mean = frames.reduce((a, b) => a + b, 0) / Math.max(1, frames.length);
  return { first, busy: mean, frames: frames.length };
};

const locate = (page, name) =>
  page.evaluate((n) => {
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
const tap = async (page, name) => {
  for (let i = 0; i < 200; i++) {
    const at = await locate(page, name);
    if (at) {
      await page.touchscreen.tap(at[0], at[1]);
      await page.waitForTimeout(300);
      return;
    }
    await page.waitForTimeout(100);
  }
  throw new Error("nothing called " + name + " is shown");
};

// Into the game as a new player, the first floor bought and its cooks, the elevator and the
// waiters at work.
const busyGame = async (page) => {
  await tap(page, "play");
  await tap(page, "email");
  await page.keyboard.type("bench-" + process.pid + "-" + Date.now() + "@example.com");
  await tap(page, "password");
  await page.keyboard.type("bench-password-123");
  await tap(page, "agreeTerms");
  await tap(page, "agreePrivacy");
  await tap(page, "signup");
  await tap(page, "unlockCash");
  await tap(page, "kitchen/tap");
  await tap(page, "elevator/tap");
  await tap(page, "restaurant/tap");
};

// The desktop build: the time from launch to its first presented frame (`--first-frame`, the
// median of `runs`), and the CPU time a second of play costs in its window, the game from a
// save that `stockpot-sim` played for `hours` (every station busy), over `seconds` after two to
// settle; per frame at the frame pacer's 60 frames a second.
const desktopRun = async (game, sim, runs, hours, seconds) => {
  const env = { ...process.env, SDL_AUDIODRIVER: "dummy", STOCKPOT_DATA_DIR: path.join(work, "desktop-data") };
  let xvfb = null;
  if (!env.DISPLAY) {
    env.DISPLAY = ":" + (200 + (process.pid % 500));
    xvfb = spawn("Xvfb", [env.DISPLAY, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
    await new Promise((r) => setTimeout(r, 1000));
  }
  try {
    const fresh = path.join(work, "desktop-fresh.json");
    const firsts = [];
    for (let i = 0; i < runs; i++) {
      fs.rmSync(fresh, { force: true });
      const wall = BigInt(Date.now()) * 1000000n;
      const out = spawnSync(game, ["--first-frame", "--save", fresh], { env, encoding: "utf8" });
      const m = /first-frame ([0-9]+)/.exec(out.stdout || "");
      if (!m) throw new Error("the desktop build drew no first frame: " + (out.stderr || "").slice(-300));
      firsts.push(Number(BigInt(m[1]) - wall) / 1e6);
    }
    firsts.sort((a, b) => a - b);
    const busySave = path.join(work, "desktop-busy.json");
    execFileSync(sim, ["play", "--hours", String(hours), "--seed", "1", "--save", busySave], { stdio: "ignore" });
    const child = spawn(game, ["--save", busySave], { env, stdio: "ignore" });
    const ticks = () => {
      const fields = fs.readFileSync("/proc/" + child.pid + "/stat", "utf8").split(") ")[1].split(" ");
      return Number(fields[11]) + Number(fields[12]);  // utime + stime
    };
    await new Promise((r) => setTimeout(r, 2000));
    const before = ticks();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const cpuMs = ((ticks() - before) * 1000) / Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
    child.kill("SIGKILL");
    return { first: firsts[Math.floor(firsts.length / 2)], busy: cpuMs / (seconds * 60) };
  } finally {
    if (xvfb) xvfb.kill("SIGTERM");
  }
};

(async () => {
  const game = ["index.html", "page.js", "stockpot.js", "stockpot.wasm", "stockpot.data"];
  const bare = ["bare.html", "bare-page.js", "bare.js", "bare.wasm"];
  console.log("transfer (gzip): game " + (transfer(game) / 1e6).toFixed(2) + " MB, bare page " +
              (transfer(bare) / 1e6).toFixed(2) + " MB (goal: game under 3 MB)");
  const { server, base } = await startServer();
  const browser = await chromium.launch({ executablePath: args.chromium || "/usr/bin/chromium" });
  let b;
  let g;
  try {
    b = await measure(browser, base + "bare.html", 4, null, 3);
    g = await measure(browser, base, 4, busyGame, 5);
  } catch (e) {
    console.log("the benchmark stopped: " + e.message);
    await browser.close();
    server.kill("SIGTERM");
    process.exit(1);
  }
  console.log("first frame at 4x slowdown: game " + g.first.toFixed(0) + " ms, bare page " + b.first.toFixed(0) +
              " ms: " + (g.first / b.first).toFixed(2) + "x (goal: within 2x)");
  console.log("busy frame CPU at 4x slowdown: game " + g.busy.toFixed(2) + " ms (" + g.frames + " frames), bare page " +
              b.busy.toFixed(2) + " ms (" + b.frames + " frames): " + (g.busy / b.busy).toFixed(2) + "x (goal: within 5x)");
  if (args.desktop && args.sim) {
    try {
      const d = await desktopRun(args.desktop, args.sim, 5, 1, 5);
      console.log("desktop build (release, 450 x 800 window, CPU not slowed): first frame " + d.first.toFixed(0) +
                  " ms (median of 5 launches); busy frame CPU " + d.busy.toFixed(2) +
                  " ms (a 1-hour save, per frame at 60 frames a second)");
    } catch (e) {
      console.log("the desktop build's measurement stopped: " + e.message);
    }
  }
  await browser.close();
  server.kill("SIGTERM");
  fs.rmSync(work, { recursive: true, force: true });
})();
