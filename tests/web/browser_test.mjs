// Plays the web build in Debian's Chromium through real pointer and touch events:
//   node tests/web/browser_test.mjs PAGE_DIR [SCREENSHOT.png]
// Each part below opens the page in a fresh browser context and checks one thing a player does,
// through the page's state query (the JSON of the desktop's --dump):
//   plays        a desktop window: the bytes sent before the main menu, an endless round, a figure
//                dragged onto the board with the mouse, a reload that counts one more session, a
//                quiet console, a Japanese browser
//   served       installable; a second visit only revalidates the page; offline after one visit; a
//                new version replaces the old one whole; a plain static server
//   durable      a phone (412 x 915 at 2.625, touch): a setting changed and the page reloaded 0, 50
//                and 300 ms later, a wheel spin and a watched reward reloaded 0 ms after, all kept;
//                the browser's back inside a menu and at the main menu; vibration
//   no storage   a browser without IndexedDB, and one whose indexedDB.open throws: the game starts,
//                plays, keeps what it can and says once that progress will not be kept
//   upgrade      the save folder an earlier version kept in IDBFS is read, with a save an earlier
//                build wrote (its checksum)
//   speed        touch play at CPU 4x on the phone: frame times, long tasks, the share of the canvas
//                drawn a frame, the time to the first frame and the first playable tap (reported,
//                not judged); the frames drawn in part equal the same frame drawn whole
//   sound        a browser that wants a gesture before sound: the music starts with the first touch
//   scrolling    a picture scrolled by its texture offset (the page's test strip): at two moments
//                its row of pixels is the same row moved by the speed times the game time between
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no page).
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../platform/web/serve.mjs";

const page = process.argv[2];
const shot = process.argv[3] || "";
const chromiumPath = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => existsSync(p));
if (!page || !existsSync(join(page, "index.html")) || !chromiumPath) {
  console.log("web test skipped: " + (!chromiumPath ? "no Chromium" : "no built page at " + page));
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.log("web test skipped: playwright-core is not installed (npm ci in tests/web)");
  process.exit(77);
}

let failures = 0, passes = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (ok) passes++;
  else failures++;
}

const server = await serve(page, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const flags = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update"];
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  args: [...flags, "--autoplay-policy=no-user-gesture-required"] });
const DESKTOP = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

// The page in a new context, with helpers that read the game's state and act as the player.
// `on` is the browser, or { persistent: DIR } for a context with a profile of its own in DIR.
async function open(options = {}, before = null, on = browser) {
  const context = on.persistent
    ? await chromium.launchPersistentContext(on.persistent, { executablePath: chromiumPath, headless: true,
      args: [...flags, "--autoplay-policy=no-user-gesture-required"], ...PHONE, ...options })
    : await on.newContext({ ...PHONE, ...options });
  if (before) await context.addInitScript(before);
  const tab = await context.newPage();
  const logs = [];
  tab.on("console", (m) => logs.push({ type: m.type(), text: m.text() }));
  tab.on("pageerror", (e) => logs.push({ type: "error", text: "page error: " + e.message }));
  const touch = !!(options.hasTouch ?? PHONE.hasTouch);
  const p = {
    context, tab, logs, touch,
    state: () => tab.evaluate(() => (window.mirrunState && window.Module && Module.calledRun ? mirrunState() : null)),
    async waitFor(what, test, seconds = 30) {
      const until = Date.now() + seconds * 1000;
      while (Date.now() < until) {
        const s = await p.state().catch(() => null);
        if (s && test(s)) return s;
        await tab.waitForTimeout(50);
      }
      throw new Error("timed out waiting for " + what);
    },
    // Canvas units (y up) to page pixels, through the canvas's place on the page.
    async toPage(x, y, s) {
      const box = await tab.locator("#game").boundingBox();
      const scale = s.canvas.scale / (options.deviceScaleFactor ?? PHONE.deviceScaleFactor);
      const offX = (box.width - s.canvas.size[0] * scale) / 2;
      const offY = (box.height - s.canvas.size[1] * scale) / 2;
      return [box.x + offX + x * scale, box.y + box.height - offY - y * scale];
    },
    // A tap on the middle of the first active object at `path` ("Music/Switch": a "Switch" below a
    // "Music"); false when there is none.
    async tap(path, s = null) {
      s = s || (await p.state());
      const o = find(s.objects, path);
      if (!o) return false;
      const [x, y] = await p.toPage(o.rect[0] + o.rect[2] / 2, o.rect[1] + o.rect[3] / 2, s);
      if (touch) await tab.touchscreen.tap(x, y);
      else await tab.mouse.click(x, y);
      return true;
    },
    // Taps `path` until `test` holds (a menu takes taps once its show animation is over).
    async tapUntil(path, what, test, tries = 6) {
      for (let i = 0; i < tries; i++) {
        await p.tap(path);
        const s = await p.waitFor(what, test, 1.5).catch(() => null);
        if (s) return s;
      }
      throw new Error("tapping " + path + " did not give " + what);
    },
    async toMainMenu(what = "the main menu") {
      let s = await p.waitFor(what, mainMenu);
      // A first start offers the language menu a second after the main menu: keep its choice.
      await tab.waitForTimeout(1300);
      s = await p.state();
      if (s.menus.shown.includes("LanguageMenu"))
        s = await p.tapUntil("SelectButton", "the main menu after the language choice",
          (t) => mainMenu(t) && !t.menus.shown.includes("LanguageMenu"));
      return s;
    },
    // Reloads the page `delay` ms after `test` holds in a frame of the game (0: in the same
    // animation frame the change is seen in, before the game's next frame), then waits for the
    // main menu again.
    async reloadAfter(test, delay, what) {
      const reloaded = tab.waitForEvent("load", { timeout: 30000 });
      await tab.evaluate(([source, ms]) => new Promise((done, fail) => {
        const holds = new Function("s", "return (" + source + ")(s)");
        const until = performance.now() + 20000;
        const look = () => {
          if (holds(mirrunState())) {
            if (ms === 0) location.reload();
            else setTimeout(() => location.reload(), ms);
            done();
          } else if (performance.now() > until) fail(new Error("never saw " + source));
          else requestAnimationFrame(look);
        };
        look();
      }), [test.toString(), delay]).catch((e) => {
        if (!/navigat|context was destroyed/i.test(String(e))) throw new Error(what + ": " + e.message);
      });
      await reloaded;
      return p.toMainMenu(what + ", reloaded");
    },
    warnings: () => logs.filter((l) => l.type === "warning" || l.type === "error"),
    close: () => context.close(),
  };
  return p;
}

// The first active object whose path ends with `path`.
function find(objects, path) {
  const parts = path.split("/");
  const walk = (list, at) => {
    for (const o of list) {
      if (!o.active) continue;
      const next = o.name === parts[at] ? at + 1 : o.name === parts[0] ? 1 : 0;
      if (next === parts.length) return o;
      const c = walk(o.children || [], next);
      if (c) return c;
    }
    return null;
  };
  return walk(objects, 0);
}
const text = (s, path) => (find(s.objects, path) || {}).text;
const mainMenu = (s) => s.activeScene === "Main" && s.menus.shown.includes("MainMenu");
const shown = (name) => (s) => s.menus.shown.includes(name);

// Drags pocket figures onto free board cells near the middle until one is placed.
async function placeAFigure(p) {
  for (let attempt = 0; attempt < 12; attempt++) {
    const s = await p.state();
    const board = s.round.board;
    const before = board.filter((c) => c.state !== "free").length;
    const free = board.filter((c) => c.state === "free");
    const cx = board.reduce((a, c) => a + c.center[0], 0) / board.length;
    const cy = board.reduce((a, c) => a + c.center[1], 0) / board.length;
    free.sort((a, b) => Math.hypot(a.center[0] - cx, a.center[1] - cy) - Math.hypot(b.center[0] - cx, b.center[1] - cy));
    const figure = s.round.pocket[attempt % s.round.pocket.length];
    const target = free[Math.floor(attempt / s.round.pocket.length) * 3 % free.length];
    const finger = await Finger.of(p);
    const [x, y] = await p.toPage(figure.firstCell[0], figure.firstCell[1], s);
    await finger.down(x, y);
    const [tx, ty] = await p.toPage(target.center[0], target.center[1], s);
    await finger.moveTo(tx, ty, 20);
    await p.tab.waitForTimeout(350);
    await finger.up();
    await p.tab.waitForTimeout(700);
    const after = await p.state();
    if (after.round.board.filter((c) => c.state !== "free").length > before || after.round.score.current > 0) return true;
  }
  return false;
}

// One finger on the page: the mouse, or a touch through CDP (Playwright's touchscreen only taps).
class Finger {
  static async of(p) {
    const f = new Finger();
    f.tab = p.tab;
    f.touch = p.touch;
    f.cdp = p.touch ? await p.context.newCDPSession(p.tab) : null;
    f.at = [0, 0];
    return f;
  }
  async send(type, x, y) {
    const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async down(x, y) {
    this.at = [x, y];
    if (this.touch) await this.send("touchStart", x, y);
    else {
      await this.tab.mouse.move(x, y);
      await this.tab.mouse.down();
    }
  }
  async moveTo(x, y, steps) {
    const [x0, y0] = this.at;
    for (let i = 1; i <= steps; i++) {
      const px = x0 + (x - x0) * i / steps, py = y0 + (y - y0) * i / steps;
      if (this.touch) await this.send("touchMove", px, py);
      else await this.tab.mouse.move(px, py);
      await this.tab.waitForTimeout(16);
    }
    this.at = [x, y];
  }
  async up() {
    if (this.touch) {
      await this.send("touchEnd");
      await this.cdp.detach();
    } else await this.tab.mouse.up();
  }
}

async function startEndlessRound(p) {
  await p.tapUntil("EndlessButton", "the endless round", (t) => t.round && t.round.state === "Play");
  // A first round opens the tutorial after a moment: close it.
  const tutorial = await p.waitFor("the tutorial", shown("TutorialMenu"), 2.5).catch(() => null);
  if (tutorial) {
    await p.tab.waitForTimeout(500);
    await p.tapUntil("TutorialMenu/Panel/CloseButton", "the round without the tutorial", (t) => !t.menus.shown.includes("TutorialMenu"));
    await p.tab.waitForTimeout(400);
  }
}

// ---- plays: a desktop window, the mouse ----
async function plays() {
  const p = await open(DESKTOP);
  const started = Date.now();
  const before = server.requests.length;
  await p.tab.goto(url);
  let s = await p.waitFor("the main menu", mainMenu);
  // What came over the wire before the main menu, as the server sent it (compressed).
  const sent = server.requests.slice(before);
  const bytes = sent.reduce((n, r) => n + r.bytes, 0);
  const kb = (n) => (n / 1000).toFixed(0) + " kB";
  console.log(`before the main menu: ${sent.length} requests, ${kb(bytes)} sent (` +
    sent.map((r) => r.path.replace(/^\//, "") + " " + kb(r.bytes) + (r.encoding ? " " + r.encoding : "")).join(", ") + ")");
  check(bytes < 2000 * 1000, `the start of the page is under 2 MB as served (${kb(bytes)})`);
  check(sent.every((r) => r.status === 200 || r.status === 304) &&
    sent.filter((r) => /\.(wasm|data)$/.test(r.path)).every((r) => r.encoding === "br"),
    "every file was there, the game and its data sent compressed");
  const firstFrame = await p.tab.evaluate(() => MirrunBridge.firstFrameAt());
  console.log(`first frame ${Math.round(firstFrame)} ms after navigation; main menu after ${Date.now() - started} ms`);
  s = await p.toMainMenu();
  const sessions = s.resources.sessions;
  check(sessions >= 1, `sessions counted (${sessions})`);
  check(find(s.objects, "EndlessButton") !== null, "the endless button is on the main menu");
  await startEndlessRound(p);
  check((await p.state()).round.state === "Play", "the endless button starts a round");
  check(await placeAFigure(p), "a figure dragged by the mouse was placed on the board");
  if (shot) {
    await p.tab.screenshot({ path: shot });
    console.log("screenshot " + shot);
  }
  // Reloaded at once: what the game wrote is in the browser's storage already.
  await p.tab.reload();
  s = await p.toMainMenu("the main menu after a reload");
  check(s.resources.sessions === sessions + 1, `a reload counts one more session (${sessions} -> ${s.resources.sessions})`);
  const noisy = p.warnings();
  check(noisy.length === 0, `a start and a round write no warning or error to the console (${noisy.length}` +
    (noisy.length ? ": " + noisy[0].text : "") + ")");
  await p.close();

  // A browser set to Japanese starts the game in Japanese and fetches the CJK font for it.
  const ja = await open({ ...DESKTOP, locale: "ja-JP" });
  await ja.tab.goto(url);
  const jaState = await ja.waitFor("the Japanese main menu", (t) => mainMenu(t) && t.localization.current === "Japanese")
    .catch(() => null);
  let files = {};
  const state = (part) => Object.entries(files).find(([name]) => name.startsWith("MirrunCJK-normal-" + part + "."))?.[1];
  for (let i = 0; i < 100 && state("Japanese") !== "ready"; i++) {
    files = await ja.tab.evaluate(() => MirrunBridge.fontFiles()).catch(() => ({}));
    await ja.tab.waitForTimeout(100);
  }
  check(jaState !== null, "a Japanese browser starts in Japanese");
  check(state("Japanese") === "ready" && !state("Korean") && !state("ChineseSimplified"),
    "the CJK font's Japanese part was fetched for it, and no other language's: " + JSON.stringify(files));
  await ja.close();
}

// ---- durable: every change survives a reload made right after it, on a phone ----
async function durable() {
  const p = await open(PHONE, () => {
    // The vibrations the page asks for.
    window.__vibrations = [];
    Object.defineProperty(navigator, "vibrate", { value: (pattern) => (window.__vibrations.push(pattern), true), configurable: true });
  });
  await p.tab.goto("about:blank");
  await p.tab.goto(url);
  let s = await p.toMainMenu();

  // A setting: the music switch, reloaded 0, 50 and 300 ms after the game took the change.
  for (const delay of [0, 50, 300]) {
    s = await p.tapUntil("SettingsButton", "the settings", shown("SettingsMenu"));
    await p.tab.waitForTimeout(400);
    const was = s.preferences.SettingsIsMusic ?? 1;
    const want = 1 - was;
    await p.tap("Music/Switch");
    s = await p.reloadAfter(`(s) => s.preferences.SettingsIsMusic === ${want}`, delay, `the music switched to ${want}`);
    check(s.preferences.SettingsIsMusic === want, `the music switch set ${delay} ms before a reload is kept (${s.preferences.SettingsIsMusic})`);
  }
  // Vibration: a switch's tap asks navigator.vibrate; with the vibration switch off nothing does.
  s = await p.tapUntil("SettingsButton", "the settings", shown("SettingsMenu"));
  await p.tab.waitForTimeout(400);
  const vibrations = () => p.tab.evaluate(() => window.__vibrations.length);
  const toggleSoundTwice = async () => {
    for (let i = 0; i < 2; i++) {
      await p.tap("Sound/Switch");
      await p.tab.waitForTimeout(250);
    }
  };
  await toggleSoundTwice();
  const withVibration = await vibrations();
  await p.tap("Vibration/Switch");
  await p.waitFor("the vibration off", (t) => t.preferences.SettingsIsVibration === 0, 3);
  const atOff = await vibrations();
  await toggleSoundTwice();
  const withoutVibration = (await vibrations()) - atOff;
  check(withVibration >= 2 && withoutVibration === 0,
    `taps vibrate through navigator.vibrate (${withVibration} calls), and not with vibration off (${withoutVibration})`);
  await p.tap("Vibration/Switch");
  s = await p.tapUntil("CloseButton", "the main menu", (t) => mainMenu(t) && !t.menus.shown.includes("SettingsMenu"));

  // The daily wheel: its free spin, the day it was taken and the prize, reloaded at once.
  s = await p.tapUntil("WheelButton", "the wheel", shown("SpinMenu"));
  await p.tab.waitForTimeout(500);
  const before = { ...(await p.state()).resources };
  await p.tap("SpinButton");
  const prized = (r) => Object.keys(r).some((k) => k !== "spin" && k !== "sessions" && r[k] !== before[k]);
  s = await p.waitFor("the wheel's prize", (t) => t.resources.spin === 4 && prized(t.resources), 20);
  const afterSpin = { ...s.resources };
  const day = s.preferences.SpinDateKey;
  s = await p.reloadAfter(`(s) => s.resources.spin === 4`, 0, "the spin");
  check(s.resources.spin === 4 && s.preferences.SpinDateKey === day, `the spin taken and its day are kept (${s.resources.spin} left, ${s.preferences.SpinDateKey})`);
  check(Object.keys(afterSpin).every((k) => k === "sessions" || s.resources[k] === afterSpin[k]),
    "the wheel's prize is kept: " + JSON.stringify(afterSpin) + " -> " + JSON.stringify(s.resources));
  s = await p.tapUntil("WheelButton", "the wheel again", shown("SpinMenu"));
  await p.tab.waitForTimeout(500);
  s = await p.state();
  check(/4/.test(text(s, "Panel/Count") || ""), `the wheel does not refill on a reload ("${text(s, "Panel/Count")}")`);

  // The browser's back closes the wheel; at the main menu it leaves the page.
  await p.tab.evaluate(() => history.back());
  s = await p.waitFor("the main menu after back", (t) => mainMenu(t) && !t.menus.shown.includes("SpinMenu"), 5).catch(() => null);
  check(s !== null && p.tab.url() === url, "back inside a menu is the game's back key");
  await p.tab.waitForTimeout(600);
  await p.tab.evaluate(() => history.back());
  await p.tab.waitForURL("about:blank", { timeout: 5000 }).catch(() => {});
  check(p.tab.url() === "about:blank", `back at the main menu leaves the page (${p.tab.url()})`);
  await p.tab.goForward();
  s = await p.toMainMenu("the main menu after coming back");

  // A reward: the free coins of the settings after the rewarded video's countdown.
  s = await p.tapUntil("SettingsButton", "the settings", shown("SettingsMenu"));
  await p.tab.waitForTimeout(600);
  const coins = (await p.state()).resources.coin;
  await p.tap("FreeCoinsButton");
  s = await p.reloadAfter(`(s) => s.resources.coin > ${coins}`, 0, "the reward");
  check(s.resources.coin > coins, `coins of a reward are kept by a reload 0 ms after (${coins} -> ${s.resources.coin})`);
  await p.close();
}

// ---- no storage: the page without IndexedDB, and with an indexedDB.open that throws ----
async function noStorage() {
  const kinds = {
    "without IndexedDB": () => Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }),
    "whose indexedDB.open throws": () => {
      IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };
    },
  };
  for (const [name, before] of Object.entries(kinds)) {
    const p = await open(PHONE, before);
    await p.tab.goto(url);
    let s = await p.waitFor("the main menu", mainMenu, 20).catch(() => null);
    check(s !== null, `a browser ${name} starts the game`);
    if (!s) {
      await p.close();
      continue;
    }
    s = await p.waitFor("the notice", (t) => t.storage.showing === "NotKept", 5).catch(() => s);
    check(s.storage.showing === "NotKept" && text(s, "StorageNotice/Panel/Text") === "Progress will not be kept on this device.",
      `it says on screen that progress will not be kept (${text(s, "StorageNotice/Panel/Text")})`);
    const storageWarnings = () => p.warnings().filter((l) => /MirrunStorage|IndexedDB|IDBFS/.test(l.text));
    if (name !== "without IndexedDB") {
      await p.tab.waitForTimeout(2500);
      check(storageWarnings().length === 1, `the console says so once (${storageWarnings().length})`);
      await p.close();
      continue;
    }
    s = await p.toMainMenu();
    await startEndlessRound(p);
    check(await placeAFigure(p), "and plays: a figure dragged by touch is placed");
    s = await p.waitFor("the notice gone", (t) => t.storage.showing === "", 8);
    check(JSON.stringify(s.storage.shown) === '["NotKept"]' && s.storage.showing === "",
      `the notice was shown once and is gone (${JSON.stringify(s.storage.shown)})`);
    check(storageWarnings().length === 0, `and the console stays quiet (${storageWarnings().length})`);
    // What it can keep, it keeps: the copies in localStorage come back after a reload.
    const sessions = s.resources.sessions;
    await p.tab.reload();
    s = await p.toMainMenu("the main menu after a reload");
    check(s.resources.sessions === sessions + 1, `the sessions are kept in localStorage (${sessions} -> ${s.resources.sessions})`);
    await p.close();
  }
}

// ---- speed: touch play on a phone with its CPU slowed four times (reported, not judged) ----
// MIRRUN_WEB_BENCH_SECONDS of play (default 20; 5 under CI, to keep the test short). What is
// judged is only that the frames drawn in part show what a whole frame shows.
async function speed() {
  const seconds = Number(process.env.MIRRUN_WEB_BENCH_SECONDS || (process.env.CI ? 5 : 20));
  const p = await open(PHONE);
  const cdp = await p.context.newCDPSession(p.tab);
  const started = Date.now();
  await p.tab.goto(url);
  await p.waitFor("the main menu", mainMenu);
  const firstFrame = await p.tab.evaluate(() => MirrunBridge.firstFrameAt());
  await p.toMainMenu();
  // The first tap that plays: the endless button, tapped until it starts a round.
  await p.tapUntil("EndlessButton", "the endless round", (t) => t.round && t.round.state === "Play");
  const playable = Date.now() - started;
  const tutorial = await p.waitFor("the tutorial", shown("TutorialMenu"), 2.5).catch(() => null);
  if (tutorial) {
    await p.tab.waitForTimeout(500);
    await p.tapUntil("TutorialMenu/Panel/CloseButton", "the round without the tutorial", (t) => !t.menus.shown.includes("TutorialMenu"));
    await p.tab.waitForTimeout(400);
  }
  const s = await p.state();

  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await p.tab.evaluate(() => {
    window.__frames = [];
    window.__longTasks = 0;
    const step = (t) => {
      window.__frames.push(t);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    try {
      new PerformanceObserver((l) => (window.__longTasks += l.getEntries().length)).observe({ entryTypes: ["longtask"] });
    } catch (e) {}
    MirrunBridge.takeDrawStats();
  });
  // Drags onto free cells near the middle, as a player does, reading only the round's part of
  // the state (the whole dump would cost frames of its own).
  const round = () => p.tab.evaluate(() => mirrunRound());
  const until = Date.now() + seconds * 1000;
  let drags = 0, placed = 0, r = await round();
  while (Date.now() < until) {
    if (!r || r.state !== "Play" || !r.pocket.length) {
      await p.tab.waitForTimeout(300);
      r = await round();
      continue;
    }
    const free = r.board.filter((c) => c.state === "free");
    const cx = r.board.reduce((a, c) => a + c.center[0], 0) / r.board.length;
    const cy = r.board.reduce((a, c) => a + c.center[1], 0) / r.board.length;
    free.sort((a, b) => Math.hypot(a.center[0] - cx, a.center[1] - cy) - Math.hypot(b.center[0] - cx, b.center[1] - cy));
    const figure = r.pocket[drags % r.pocket.length];
    const target = free[(drags * 5) % Math.max(1, Math.min(free.length, 12))];
    const before = r.board.length - free.length;
    const finger = await Finger.of(p);
    const [fx, fy] = await p.toPage(figure.firstCell[0], figure.firstCell[1], s);
    const [tx, ty] = await p.toPage(target.center[0], target.center[1], s);
    await finger.down(fx, fy);
    await finger.moveTo(tx, ty, 20);
    await p.tab.waitForTimeout(250);
    await finger.up();
    await p.tab.waitForTimeout(500);
    drags++;
    r = await round();
    if (r && r.board.filter((c) => c.state !== "free").length !== before) placed++;
  }
  const got = await p.tab.evaluate(() => ({ frames: window.__frames, longTasks: window.__longTasks, drawn: MirrunBridge.takeDrawStats() }));
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const gaps = got.frames.slice(1).map((v, i) => v - got.frames[i]).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * q))];
  const within = (100 * gaps.filter((g) => g <= 17).length) / Math.max(1, gaps.length);
  const drawnShare = got.drawn.share / Math.max(1, got.drawn.whole + got.drawn.partial);
  console.log(`speed at CPU 4x, 412 x 915 at 2.625, ${seconds} s of touch play (${drags} drags, ${placed} placed): ` +
    `frame median ${at(0.5).toFixed(1)} ms, ${within.toFixed(1)} % within 17 ms, p99 ${at(0.99).toFixed(1)} ms, ` +
    `${got.longTasks} long tasks; ${got.drawn.partial} frames drawn in part, ${got.drawn.whole} whole, ` +
    `${(100 * drawnShare).toFixed(1)} % of the canvas drawn a frame; first frame ${Math.round(firstFrame)} ms, ` +
    `first playable tap ${playable} ms after navigation`);

  // At rest, the canvas drawn in part equals the same frame drawn whole.
  await p.tab.waitForTimeout(1500);
  const same = await p.tab.evaluate(() => MirrunBridge.checkAgainstWhole());
  check(same.differing === 0, `the frames drawn in part show what a whole frame shows (${same.differing} of ${same.pixels} pixels differ, largest ${same.largest})`);
  await p.close();
}

// ---- upgrade: the save folder an earlier version kept in Emscripten's IDBFS is read once ----
async function upgrade() {
  const p = await open(PHONE);
  // What an earlier version left: its IDBFS database "/save", with the music switched off and the
  // resources an earlier build wrote (one session, its checksum from before), which the game keeps
  // in the folder named after its application id; made from another document of the page's
  // origin, with no game running.
  const resources = [...readFileSync(new URL("../core/fixtures/ResourcesSave.dat", import.meta.url))];
  await p.tab.goto(url + "fonts/LICENSE-DejaVu.txt");
  await p.tab.evaluate((resources) => new Promise((done, fail) => {
    const req = indexedDB.open("/save", 21);
    req.onupgradeneeded = () => req.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    req.onerror = () => fail(req.error);
    req.onsuccess = () => {
      const tx = req.result.transaction("FILE_DATA", "readwrite");
      const prefs = '{"version":1,"int":{"SettingsIsMusic":0},"float":{},"string":{}}\n';
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o40777 }, "/save");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100600, contents: new TextEncoder().encode(prefs) }, "/save/prefs.json");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100600, contents: new Uint8Array(resources) }, "/save/com.tavik.mirrun/ResourcesSave.dat");
      tx.oncomplete = () => {
        req.result.close();
        done();
      };
      tx.onerror = () => fail(tx.error);
    };
  }), resources);
  await p.tab.goto(url);
  const s = await p.waitFor("the main menu", mainMenu);
  check(s.preferences.SettingsIsMusic === 0, `the settings an earlier version kept are read (${JSON.stringify(s.preferences)})`);
  // A checksum that did not match would put the file aside and start a fresh record (1 session).
  check(s.resources.sessions === 2 && !p.warnings().some((l) => /ResourcesService/.test(l.text)),
    `the resources an earlier build saved are read whole (sessions ${s.resources.sessions}, one more than stored)`);
  await p.close();
}

// ---- served: caching, installable, offline, a new version, a plain server ----
// On a copy of the page, so that a new version can be put in its place.
async function served() {
  const dir = mkdtempSync(join(tmpdir(), "mirrun-page-"));
  cpSync(page, dir, { recursive: true });
  const own = await serve(dir, 0);
  const at = `http://127.0.0.1:${own.address().port}/`;
  // A profile of its own: Chromium offers no installation in a throwaway (incognito) context.
  const profile = mkdtempSync(join(tmpdir(), "mirrun-profile-"));
  const p = await open(PHONE, null, { persistent: profile });
  try {
    await p.tab.goto(at);
    await p.toMainMenu();
    // The service worker has this version's files before the second visit.
    const worker = () => p.tab.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { active: !!(r && r.active), controlled: !!navigator.serviceWorker.controller, caches: await caches.keys(),
        installing: !!(r && r.installing), waiting: !!(r && r.waiting) };
    });
    let w = null;
    for (let i = 0; i < 100 && !(w && w.active); i++) {
      w = await worker();
      if (!w.active) await p.tab.waitForTimeout(100);
    }
    check(w.active, "the service worker is installed after the first visit " + JSON.stringify(w));
    const cdp = await p.context.newCDPSession(p.tab);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, `Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`);

    // A second visit: only the page's revalidation (and the service worker's) reach the server.
    let from = own.requests.length;
    await p.tab.reload();
    await p.waitFor("the main menu of the second visit", mainMenu);
    await p.tab.waitForTimeout(500);
    const second = own.requests.slice(from);
    const sentAgain = second.reduce((n, r) => n + r.bytes, 0);
    check(second.every((r) => r.status === 304) && second.some((r) => r.path === "/index.html"),
      `a second visit asks only for the page again, answered 304 (${second.map((r) => r.path + " " + r.status).join(", ")}; ${sentAgain} bytes)`);

    // Offline after one visit: the game starts and plays.
    await p.context.setOffline(true);
    await p.tab.reload();
    let s = await p.toMainMenu("the main menu offline");
    check(mainMenu(s), "with the network gone the game starts from the browser's copy");
    await startEndlessRound(p);
    check(await placeAFigure(p), "and plays offline");
    await p.context.setOffline(false);

    // A new version is put in place (as a deploy does: new files, the old ones gone): the next
    // visit runs it whole, and after that it is the copy kept for offline play.
    const names = readdirSync(dir);
    const oldBridge = names.find((n) => /^bridge\.[0-9a-f]{12}\.js$/.test(n));
    const bridge = readFileSync(join(dir, oldBridge), "utf8") + "\nwindow.MirrunTestVersion = 2;\n";
    const newBridge = "bridge." + createHash("sha256").update(bridge).digest("hex").slice(0, 12) + ".js";
    writeFileSync(join(dir, newBridge), bridge);
    for (const n of names) if (n.startsWith(oldBridge)) unlinkSync(join(dir, n));
    const oldVersion = /const VERSION = "([0-9a-f]+)"/.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];
    for (const n of ["index.html", "sw.js"]) {
      for (const suffix of [".br", ".gz"]) rmSync(join(dir, n + suffix), { force: true });
      writeFileSync(join(dir, n), readFileSync(join(dir, n), "utf8").split(oldBridge).join(newBridge).split(oldVersion).join("0000" + oldVersion.slice(4)));
    }
    from = own.requests.length;
    await p.tab.reload();
    s = await p.toMainMenu("the main menu of the new version");
    const mark = await p.tab.evaluate(() => window.MirrunTestVersion);
    check(mark === 2 && mainMenu(s), `the next visit runs the new version (${mark})`);
    // The new worker fetches the version's files and then takes over: on a loaded machine that
    // takes seconds.
    const t0 = Date.now();
    for (let i = 0; i < 300; i++) {
      w = await worker();
      if (w.caches.length === 1 && w.caches[0] === "mirrun-0000" + oldVersion.slice(4)) break;
      await p.tab.waitForTimeout(100);
    }
    check(w.caches.length === 1 && w.caches[0] === "mirrun-0000" + oldVersion.slice(4),
      `the new version's copy replaced the old one (${JSON.stringify(w)}, ${Date.now() - t0} ms)`);
    await p.context.setOffline(true);
    await p.tab.reload();
    s = await p.toMainMenu("the new version offline");
    const markOffline = await p.tab.evaluate(() => window.MirrunTestVersion);
    check(markOffline === 2, `offline, the new version starts, not a mix (${markOffline})`);
    await p.context.setOffline(false);
  } finally {
    await p.close();
    own.close();
    rmSync(dir, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }

  // The plainest static server: no compression, no caching headers.
  const plain = await serve(page, 0, { plain: true });
  const q = await open(DESKTOP);
  try {
    await q.tab.goto(`http://127.0.0.1:${plain.address().port}/`);
    const s = await q.waitFor("the main menu from a plain server", mainMenu).catch(() => null);
    check(s !== null, "the page works from a plain static server");
  } finally {
    await q.close();
    plain.close();
  }
}

// ---- sound: a browser that starts sound only after a gesture ----
// The state is read through CDP without a user gesture: Playwright's own evaluate counts as one.
async function sound() {
  const strict = await chromium.launch({ executablePath: chromiumPath, headless: true,
    args: [...flags, "--autoplay-policy=user-gesture-required"] });
  const p = await open(PHONE, null, strict);
  const cdp = await p.context.newCDPSession(p.tab);
  const quiet = async (expression) =>
    (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false })).result.value;
  await p.tab.goto(url);
  for (let i = 0; i < 300; i++) {
    if (await quiet("!!(window.Module && Module.calledRun && mirrunState().menus.shown.includes('MainMenu'))").catch(() => false)) break;
    await p.tab.waitForTimeout(100);
  }
  await p.tab.waitForTimeout(1500);
  const music = (r) => r.audible.some((a) => /music/.test(a));
  const heard = async (want, seconds = 3) => {
    let r = null;
    for (let i = 0; i < seconds * 10; i++) {
      r = await quiet("MirrunBridge.audio.report()");
      if (music(r) === want) break;
      await p.tab.waitForTimeout(100);
    }
    return r;
  };
  let r = await quiet("MirrunBridge.audio.report()");
  check(!music(r), `no music before the first touch (${JSON.stringify(r)})`);
  const s = JSON.parse(await quiet("JSON.stringify(mirrunState())"));
  const [x, y] = await p.toPage(s.canvas.size[0] / 2, 40, s);
  await p.tab.touchscreen.tap(x, y);
  r = await heard(true);
  check(music(r) && r.context === "running", `the music starts with the first touch (${JSON.stringify(r)})`);
  // The tab hidden and shown again: the music stops with it and comes back.
  const visibility = (hidden) => quiet(`Object.defineProperty(document, "hidden", { value: ${hidden}, configurable: true });
    document.dispatchEvent(new Event("visibilitychange")); true`);
  await visibility(true);
  r = await heard(false);
  check(!music(r), `a hidden tab is silent (${JSON.stringify(r)})`);
  await visibility(false);
  r = await heard(true);
  check(music(r), `the music comes back with the tab (${JSON.stringify(r)})`);
  await p.close();
  await strict.close();
}

// The page's test strip (mirrun_show_scrolling_picture) over the main menu, the picture scrolling
// left at an eighth of its width a second. A row of the canvas's pixels across the strip is read
// at two moments with the game time of that frame; the second must be the first moved left by the
// speed times the time between (found as the circular shift that matches it best), and the
// picture must repeat: no column of the strip stays the clear colour.
async function scrolling() {
  const p = await open(DESKTOP);
  await p.tab.goto(url);
  await p.waitFor("the main menu", mainMenu);
  const speed = 0.125;
  await p.tab.evaluate((v) => Module._mirrun_show_scrolling_picture(v, 0), speed);
  await p.waitFor("the scrolling strip", (s) => find(s.objects, "ScrollingPicture/Strip") !== null);
  const sample = () => p.tab.evaluate(() => {
    const s = mirrunState();
    const root = s.objects.find((o) => o.name === "ScrollingPicture");
    const strip = root.children.find((o) => o.name === "Strip");
    const c = { width: MirrunBridge.width(), height: MirrunBridge.height() };
    const scale = s.canvas.scale;
    const offX = (c.width - s.canvas.size[0] * scale) / 2, offY = (c.height - s.canvas.size[1] * scale) / 2;
    const x0 = Math.ceil(offX + strip.rect[0] * scale), x1 = Math.floor(offX + (strip.rect[0] + strip.rect[2]) * scale);
    const y = Math.round(c.height - offY - (strip.rect[1] + strip.rect[3] * 0.5) * scale);
    return { time: s.time, width: strip.rect[2] * scale, row: MirrunBridge.pixels(x0, y, x1 - x0, 1) };
  });
  await p.tab.waitForTimeout(400); // the picture is decoded and drawn
  const first = await sample();
  await p.tab.waitForTimeout(700);
  const second = await sample();
  const n = first.row.length / 4;
  const differs = (k) => {
    let sum = 0;
    for (let x = 0; x < n; x++)
      for (let ch = 0; ch < 3; ch++) sum += Math.abs(second.row[x * 4 + ch] - first.row[((x + k) % n) * 4 + ch]);
    return sum / (n * 3);
  };
  let best = 0;
  for (let k = 1; k < n; k++) if (differs(k) < differs(best)) best = k;
  const expected = (speed * (second.time - first.time) * first.width) % n;
  const apart = Math.min(Math.abs(best - expected), n - Math.abs(best - expected));
  check(second.time > first.time && apart <= 2 && differs(best) < 8,
    `the strip scrolled ${best} px in ${(second.time - first.time).toFixed(3)} s (${expected.toFixed(1)} expected, ` +
      `${differs(best).toFixed(1)} levels apart)`);
  // Clamped instead of repeating, the strip's black back would show over more columns each moment.
  const dark = (row) => {
    let d = 0;
    for (let x = 0; x < n; x++) d += row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2] < 6 ? 1 : 0;
    return d;
  };
  check(Math.abs(dark(second.row) - dark(first.row)) <= 4,
    `the picture repeats across the whole strip (${dark(first.row)}, then ${dark(second.row)} of ${n} columns black)`);
  await p.close();
}

try {
  for (const part of [plays, served, durable, noStorage, upgrade, sound, speed, scrolling]) {
    const t0 = Date.now();
    try {
      await part();
    } catch (e) {
      check(false, `${part.name}: ${e && e.message ? e.message : e}`);
    }
    console.log(`-- ${part.name}: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  }

} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
