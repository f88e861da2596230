// Plays the web build in Debian's Chromium through real pointer events:
//   node tests/web/browser_test.mjs PAGE_DIR [SCREENSHOT.png]
// Loads the page, waits for the main menu, starts an endless round, drags a figure onto the
// board, checks through the page's state query (the JSON of the desktop's --dump) that it was
// placed, reloads and checks that the session count went up (the save folder lives in the
// browser's storage), and prints the sizes, the time to the first frame and the frame times.
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no page).
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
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
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required"] });
const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
const tab = await context.newPage();
const logs = [];
tab.on("console", (m) => logs.push(m.text()));
tab.on("pageerror", (e) => logs.push("page error: " + e.message));

const state = () => tab.evaluate(() => (window.mirrunState && window.Module && Module.calledRun ? mirrunState() : null));
async function waitFor(what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const s = await state().catch(() => null);
    if (s && test(s)) return s;
    await tab.waitForTimeout(100);
  }
  throw new Error("timed out waiting for " + what);
}
// Canvas units (y up) to page pixels, through the canvas's place on the page.
async function toPage(x, y, s) {
  const box = await tab.locator("#game").boundingBox();
  const scale = s.canvas.scale / 1; // backing pixels per unit; the test runs at one pixel per CSS pixel
  const offX = (box.width - s.canvas.size[0] * scale) / 2;
  const offY = (box.height - s.canvas.size[1] * scale) / 2;
  return [box.x + offX + x * scale, box.y + box.height - offY - y * scale];
}
function find(objects, name) {
  for (const o of objects) {
    if (o.name === name && o.active) return o;
    const c = find(o.children || [], name);
    if (c) return c;
  }
  return null;
}
async function tapObject(s, name) {
  const o = find(s.objects, name);
  if (!o) return false;
  const [x, y] = await toPage(o.rect[0] + o.rect[2] / 2, o.rect[1] + o.rect[3] / 2, s);
  await tab.mouse.click(x, y);
  return true;
}
const mainMenu = (s) => s.activeScene === "Main" && s.menus.shown.includes("MainMenu");

try {
  const started = Date.now();
  await tab.goto(url);
  let s = await waitFor("the main menu", mainMenu);
  const firstFrame = await tab.evaluate(() => MirrunBridge.firstFrameAt());
  const nav = await tab.evaluate(() => performance.timing.navigationStart);
  console.log(`first frame ${Math.round(firstFrame)} ms after navigation; main menu after ${Date.now() - started} ms`);
  void nav;
  // A first start offers the language menu a second after the main menu: the player keeps the
  // language it offers.
  await tab.waitForTimeout(1600);
  s = await state();
  if (s.menus.shown.includes("LanguageMenu")) {
    await tapObject(s, "SelectButton");
    s = await waitFor("the main menu after the language choice", (t) => mainMenu(t) && !t.menus.shown.includes("LanguageMenu"));
  }
  const sessions = s.resources.sessions;
  check(sessions >= 1, `sessions counted (${sessions})`);

  // The menu takes taps once its show animation and the scene cover are over: tap again if the
  // first one came too early.
  let inRound = false;
  for (let tries = 0; tries < 5 && !inRound; tries++) {
    await tab.waitForTimeout(700);
    s = await state();
    if (tries === 0) check(find(s.objects, "EndlessButton") !== null, "the endless button is on the main menu");
    await tapObject(s, "EndlessButton");
    inRound = await waitFor("the endless round", (t) => t.round && t.round.state === "Play", 3).then(() => true, () => false);
  }
  check(inRound, "the endless button starts a round");
  await tab.waitForTimeout(800);
  s = await state();
  if (s.menus.shown.includes("TutorialMenu")) {
    await tapObject(s, "CloseButton");
    await tab.waitForTimeout(600);
  }

  // Drag figures onto free board cells near the middle until one is placed.
  let placed = false;
  for (let attempt = 0; attempt < 12 && !placed; attempt++) {
    s = await state();
    const board = s.round.board;
    const before = board.filter((c) => c.state !== "free").length;
    const free = board.filter((c) => c.state === "free");
    const cx = board.reduce((a, c) => a + c.center[0], 0) / board.length;
    const cy = board.reduce((a, c) => a + c.center[1], 0) / board.length;
    free.sort((a, b) => Math.hypot(a.center[0] - cx, a.center[1] - cy) - Math.hypot(b.center[0] - cx, b.center[1] - cy));
    const figure = s.round.pocket[attempt % s.round.pocket.length];
    const target = free[Math.floor(attempt / s.round.pocket.length) * 3 % free.length];
    const [fx, fy] = await toPage(figure.firstCell[0], figure.firstCell[1], s);
    const [tx, ty] = await toPage(target.center[0], target.center[1], s);
    await tab.mouse.move(fx, fy);
    await tab.mouse.down();
    await tab.mouse.move(tx, ty, { steps: 20 });
    await tab.waitForTimeout(400);
    await tab.mouse.up();
    await tab.waitForTimeout(900);
    s = await state();
    placed = s.round.board.filter((c) => c.state !== "free").length > before || s.round.score.current > 0;
  }
  check(placed, "a figure dragged by the mouse was placed on the board");

  // Frame times in play: the browser's animation frames over two seconds.
  const frames = await tab.evaluate(() => new Promise((done) => {
    const t = [];
    const step = (now) => { t.push(now); if (t.length < 121) requestAnimationFrame(step); else done(t); };
    requestAnimationFrame(step);
  }));
  const gaps = frames.slice(1).map((v, i) => v - frames[i]).sort((a, b) => a - b);
  const median = gaps[Math.floor(gaps.length / 2)], p99 = gaps[Math.floor(gaps.length * 0.99)];
  console.log(`frame times in play: median ${median.toFixed(1)} ms, 99th percentile ${p99.toFixed(1)} ms`);
  if (shot) {
    await tab.screenshot({ path: shot });
    console.log("screenshot " + shot);
  }

  // The page writes the save folder to the browser's storage within a second.
  await tab.evaluate(() => MirrunSave.flush());
  await tab.waitForTimeout(1500);
  await tab.reload();
  s = await waitFor("the main menu after a reload", mainMenu);
  check(s.resources.sessions === sessions + 1, `a reload counts one more session (${sessions} -> ${s.resources.sessions})`);

  // A browser set to Japanese starts the game in Japanese and fetches the CJK font for it.
  const ja = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: "ja-JP" });
  const jaTab = await ja.newPage();
  await jaTab.goto(url);
  let jaState = null, jaFont = false;
  for (let i = 0; i < 100 && !(jaFont && jaState); i++) {
    await jaTab.waitForTimeout(100);
    jaState = await jaTab.evaluate(() => (window.Module && Module.calledRun ? mirrunState() : null)).catch(() => null);
    jaFont = await jaTab.evaluate(() => MirrunBridge.cjkFontReady()).catch(() => false);
  }
  check(jaState && jaState.localization && jaState.localization.current === "Japanese",
    `a Japanese browser starts in Japanese (${jaState && jaState.localization ? jaState.localization.current : "no state"})`);
  check(jaFont, "the CJK font was fetched for it");
  await ja.close();

  // What a first visit downloads (the page, the game, its data and the Latin fonts), and the CJK
  // font apart, fetched only for Japanese, Korean or Chinese.
  const startFiles = ["index.html", "index.js", "index.wasm", "index.data", "bridge.js", "fonts/DejaVuSans.ttf",
    "fonts/DejaVuSans-Bold.ttf"];
  const sizes = (files) => files.filter((f) => existsSync(join(page, f))).reduce((acc, f) => {
    const bytes = readFileSync(join(page, f));
    return [acc[0] + bytes.length, acc[1] + gzipSync(bytes, { level: 9 }).length];
  }, [0, 0]);
  const [total, packed] = sizes(startFiles);
  const [cjk, cjkPacked] = sizes(["fonts/cjk.ttf"]);
  const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
  console.log(`page ${mib(total)}, compressed ${mib(packed)}; CJK font on demand ${mib(cjk)}, compressed ${mib(cjkPacked)}`);
  check(packed < 5 * 1000 * 1000, "the compressed page is under 5 MB");
} catch (e) {
  check(false, String(e && e.message ? e.message : e));
} finally {
  const errors = logs.filter((l) => /error|abort/i.test(l));
  if (errors.length) console.log("page said:\n  " + errors.slice(0, 20).join("\n  "));
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
