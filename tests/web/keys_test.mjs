// The web build played with the keyboard alone and with a gamepad alone, in Debian's Chromium:
//   node tests/web/keys_test.mjs PAGE_DIR       (MIRRUN_KEYS_TRACE=1 prints each key and the bot's words)
// The page's key bot (app/web/WebKeyBot.cpp) says which key it waits for next; this script presses
// it as a player's browser delivers it: a real key press of the page's keyboard, or a button of a
// scripted gamepad object behind navigator.getGamepads (the Gamepad API). The bot enters a level
// round from the main menu and plays it to its end; the round must be won. Then a browser that
// asks for reduced motion: a first start takes it up.
// Exit 0 passed, 1 failed, 77 skipped (no Chromium or no page).
import { existsSync } from "node:fs";
import { join } from "node:path";
import { serve } from "../../platform/web/serve.mjs";

const page = process.argv[2];
const chromiumPath = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => existsSync(p));
if (!page || !existsSync(join(page, "index.html")) || !chromiumPath) {
  console.log("keys test skipped: " + (!chromiumPath ? "no Chromium" : "no built page at " + page));
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.log("keys test skipped: playwright-core is not installed (npm ci in tests/web)");
  process.exit(77);
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
}

const server = await serve(page, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--autoplay-policy=no-user-gesture-required"] });
const DESKTOP = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };

// The engine's key names as the page's keyboard types them.
const KEYS = { Return: "Enter", Escape: "Escape", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft",
  Right: "ArrowRight", Tab: "Tab", Space: " " };
// The engine's pad names as the standard layout's button numbers, and the stick's directions
// (the Gamepad API's y grows downwards).
const BUTTONS = { "Pad A": 0, "Pad B": 1, "Pad X": 2, "Pad Y": 3, "Pad LB": 4, "Pad RB": 5, "Pad LT": 6,
  "Pad RT": 7, "Pad Back": 8, "Pad Start": 9, "Pad L3": 10, "Pad R3": 11, "Pad Up": 12, "Pad Down": 13,
  "Pad Left": 14, "Pad Right": 15 };
const D = 0.71;
const STICK = { "Stick Up": [0, -1], "Stick Down": [0, 1], "Stick Left": [-1, 0], "Stick Right": [1, 0],
  "Stick Up Left": [-D, -D], "Stick Up Right": [D, -D], "Stick Down Left": [-D, D], "Stick Down Right": [D, D] };

// A gamepad the page's script controls, seen through navigator.getGamepads.
const scriptedPad = () => {
  const pad = { index: 0, id: "Scripted pad", connected: true, mapping: "standard",
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0], timestamp: 0 };
  window.__pad = pad;
  navigator.getGamepads = () => [pad];
};

async function open(options = {}, withPad = false) {
  const context = await browser.newContext({ ...DESKTOP, ...options });
  if (withPad) await context.addInitScript(scriptedPad);
  const tab = await context.newPage();
  if (process.env.MIRRUN_KEYS_TRACE)
    tab.on("console", (m) => /KeyAutoPlay|Pad|warning|error/i.test(m.text()) && console.log("  page: " + m.text()));
  await tab.goto(url);
  const state = () => tab.evaluate(() => (window.mirrunState && window.Module && Module.calledRun ? mirrunState() : null));
  const until = Date.now() + 30000;
  for (;;) {
    const s = await state().catch(() => null);
    if (s && s.activeScene === "Main" && s.menus && s.menus.shown.includes("MainMenu")) break;
    if (Date.now() > until) throw new Error("no main menu");
    await tab.waitForTimeout(100);
  }
  return { context, tab, state };
}

// Plays one level round with the bot's keys; the bot's round line.
async function playByKeys(p, pad) {
  await p.tab.evaluate((padFlag) => Module._mirrun_key_bot_start(1, padFlag), pad ? 1 : 0);
  let last = "0";
  let presses = 0;
  const until = Date.now() + 180000;
  while (Date.now() < until) {
    const done = await p.tab.evaluate(() => Module._mirrun_key_bot_done());
    if (done) break;
    const wanted = await p.tab.evaluate(() => UTF8ToString(Module._mirrun_key_bot_wanted()));
    const space = wanted.indexOf(" ");
    if (space < 0 || wanted.slice(0, space) === last) {
      await p.tab.waitForTimeout(20);
      continue;
    }
    last = wanted.slice(0, space);
    const name = wanted.slice(space + 1);
    if (process.env.MIRRUN_KEYS_TRACE) console.log("  key " + name);
    presses++;
    if (!pad) {
      await p.tab.keyboard.press(KEYS[name] || (name.length === 1 ? name.toLowerCase() : name));
    } else {
      await p.tab.evaluate(([button, stick]) => {
        const pad = window.__pad;
        if (button !== null) pad.buttons[button] = { pressed: true, touched: true, value: 1 };
        if (stick) [pad.axes[0], pad.axes[1]] = stick;
      }, [name in BUTTONS ? BUTTONS[name] : null, STICK[name] || null]);
      await p.tab.waitForTimeout(60);  // held for a few frames, then let go
      await p.tab.evaluate(() => {
        const pad = window.__pad;
        pad.buttons = pad.buttons.map(() => ({ pressed: false, touched: false, value: 0 }));
        pad.axes[0] = pad.axes[1] = 0;
      });
      await p.tab.waitForTimeout(50);  // a frame or two let go, so the next press is a press
    }
  }
  const report = await p.tab.evaluate(() => UTF8ToString(Module._mirrun_key_bot_report()));
  return { report: report.trim(), presses };
}

try {
  for (const pad of [false, true]) {
    const what = pad ? "a scripted gamepad alone" : "the keyboard alone";
    const p = await open({}, pad);
    const { report, presses } = await playByKeys(p, pad);
    console.log("  " + report + " (" + presses + " presses)");
    check(/kind=level/.test(report) && /result=Win/.test(report) && /views=ok/.test(report) && !/refused=/.test(report),
      "a level round won with " + what);
    await p.context.close();
  }
  for (const motion of ["reduce", "no-preference"]) {
    const p = await open({ reducedMotion: motion });
    const s = await p.state();
    check(s.looks && s.looks.reducedMotion === (motion === "reduce"),
      "a first start in a browser with prefers-reduced-motion: " + motion + " plays " +
      (motion === "reduce" ? "calmly" : "with the usual motion"));
    await p.context.close();
  }
} catch (e) {
  check(false, "the keys test ran: " + e.message);
}
await browser.close();
server.close();
process.exit(failures ? 1 : 0);
