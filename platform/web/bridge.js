// The page's side of the web backend (platform/web/WebBackend.cpp): draws the engine's draw list
// on a canvas-2D context, collects pointer and key events for the next frame, measures text with
// the game's fonts and plays sound through the Web Audio API.
//
// Coordinates handed over are render pixels of the canvas's backing store (origin top-left,
// y down); pointer positions go back the same way and the game flips them.
"use strict";

window.MirrunBridge = (function () {
  const canvas = document.getElementById("game");
  // Drawn through an OffscreenCanvas where the browser has one: its frames go to the screen
  // without the page's own commit copying the canvas, which on a phone without GPU drawing is
  // the dearest part of a frame. The element stays on the page, showing what it draws.
  const surface = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
  const ctx = surface.getContext("2d", { alpha: false });
  const measureCtx = document.createElement("canvas").getContext("2d");
  let width = 1;
  let height = 1;
  let events = [];
  let flags = 0;
  let clipOn = false;
  let damageOn = false; // the frame is drawn inside its damaged rectangles (beginDamage)
  // Frames drawn whole, frames drawn in part, and the share of the canvas they drew, for the
  // benchmark.
  const drawn = { whole: 0, partial: 0, share: 0 };
  let firstFrameAt = 0; // performance.now() of the first frame drawn
  const firstFrameListeners = [];
  // ---- fonts ----
  // The faces come from fonts/fonts.json (written by platform/web/webfonts.py): each a family and
  // weight with a start file, and for the languages that name the face one file each, fetched
  // when that language is chosen. Every file covers only the characters of its texts, and says so
  // (unicodeRange), so the browser draws each character from the file that has it. The game asks
  // for a face by name once (faceIndex) and then by number.
  let fontRows = [];
  const faces = []; // number -> { css: "bold", families: "MirrunCJK, MirrunSans, sans-serif" }
  const faceNumbers = new Map(); // name -> number
  const fontFiles = new Map(); // file -> "loading" | "ready" | "failed"
  function fontOf(face, size) {
    const f = faces[face] || faces[0] || { css: "", families: "sans-serif" };
    return f.css + size + "px " + f.families;
  }
  function loadFontFile(row, file) {
    if (fontFiles.has(file.src)) return Promise.resolve();
    fontFiles.set(file.src, "loading");
    const f = new FontFace(row.family, "url(fonts/" + file.src + ")", { weight: row.weight, unicodeRange: file.range });
    return f.load().then(() => {
      document.fonts.add(f);
      fontFiles.set(file.src, "ready");
      ascentCache.clear();
      flags |= FONTS;
    }, (e) => {
      fontFiles.set(file.src, "failed");
      console.warn("MirrunBridge: the font " + file.src + " did not load", e);
    });
  }
  function setFonts(table) {
    fontRows = (table && table.faces) || [];
    return Promise.all(fontRows.map((row) => (row.start ? loadFontFile(row, row.start) : null)));
  }
  function faceIndex(name) {
    if (faceNumbers.has(name)) return faceNumbers.get(name);
    const fallback = fontRows.find((r) => r.name === "");
    // A row of its own, else "X-bold" is X drawn bold (the family's bold file when it has one),
    // else the regular face.
    let row = fontRows.find((r) => r.name === name);
    let bold = !!row && row.weight === "bold";
    if (!row && name.endsWith("-bold")) {
      row = fontRows.find((r) => r.name === name.slice(0, -5));
      bold = !!row;
    }
    row = row || fallback;
    const families = (row ? row.family + ", " : "") + (fallback && row !== fallback ? fallback.family + ", " : "") + "sans-serif";
    faces.push({ css: bold ? "bold " : "", families });
    faceNumbers.set(name, faces.length - 1);
    return faces.length - 1;
  }
  // The interface language changed (its name, "Japanese"): the faces' files for it are fetched.
  function setLanguage(language) {
    for (const row of fontRows) {
      const file = row.languages && row.languages[language];
      if (file) loadFontFile(row, file);
    }
  }

  // Flags read once per frame by the game (WebBackend.cpp, enum Flags).
  const BLUR = 4, FOCUS = 8, REDRAW = 16, FONTS = 32;

  // Sizes the canvas's pixels to its place on the page; true when that changed (and so cleared it).
  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    const resized = surface.width !== w || surface.height !== h;
    if (resized) {
      surface.width = w;
      surface.height = h;
    }
    width = w;
    height = h;
    return resized;
  }
  fitCanvas();
  const refit = () => {
    if (fitCanvas()) flags |= REDRAW;
  };
  window.addEventListener("resize", refit);
  window.addEventListener("orientationchange", refit);

  // ---- input ----
  const fingers = new Map(); // browser pointer id -> the game's finger id
  function fingerOf(e) {
    if (e.pointerType === "mouse") return -1;
    if (!fingers.has(e.pointerId)) {
      let id = 0;
      const used = new Set(fingers.values());
      while (used.has(id)) id++;
      fingers.set(e.pointerId, id);
    }
    return fingers.get(e.pointerId);
  }
  function position(e) {
    const r = canvas.getBoundingClientRect();
    const sx = surface.width / Math.max(1, r.width);
    const sy = surface.height / Math.max(1, r.height);
    return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy];
  }
  function pointer(phase, e) {
    const [x, y] = position(e);
    events.push({ kind: 1, values: [phase, fingerOf(e), x, y] });
    if (events.length > 1024) events.splice(0, events.length - 1024);
  }
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    canvas.setPointerCapture(e.pointerId);
    pointer(0, e);
    e.preventDefault();
  });
  // Any gesture lets the page make sound (a touch counts at its end, a click or key at once).
  for (const type of ["pointerdown", "pointerup", "touchend", "click", "keydown"])
    window.addEventListener(type, () => Audio.unlock(), { capture: true, passive: true });
  canvas.addEventListener("pointermove", (e) => {
    // Touches move only while down; the mouse hovers too.
    if (e.pointerType !== "mouse" && !fingers.has(e.pointerId)) return;
    pointer(1, e);
  });
  const lift = (phase) => (e) => {
    if (e.pointerType === "mouse" && e.button !== 0 && phase === 2) return;
    if (e.pointerType !== "mouse" && !fingers.has(e.pointerId)) return;
    pointer(phase, e);
    fingers.delete(e.pointerId);
  };
  canvas.addEventListener("pointerup", lift(2));
  canvas.addEventListener("pointercancel", lift(3));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  function key(name, down) {
    events.push({ kind: 2, values: [down ? 1 : 0, 0, 0, 0], key: name });
  }
  // The game's key names are SDL's, as on the desktop: the arrows are "Up" ..., Enter "Return",
  // letters upper case. The keys the game plays with keep the page from scrolling or moving the
  // browser's focus away.
  const keyNames = {
    Escape: "Escape", " ": "Space", Enter: "Return", Backspace: "Backspace", Tab: "Tab",
    ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
  };
  const codeNames = {
    ShiftLeft: "Left Shift", ShiftRight: "Right Shift", NumpadEnter: "Keypad Enter",
    Numpad1: "Keypad 1", Numpad2: "Keypad 2", Numpad3: "Keypad 3",
  };
  const gameKeys = new Set(["Escape", " ", "Enter", "Tab", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
  function keyName(e) {
    return codeNames[e.code] || keyNames[e.key] || (e.key.length === 1 ? e.key.toUpperCase() : e.key);
  }
  window.addEventListener("keydown", (e) => {
    if (!e.repeat) key(keyName(e), true);
    if (gameKeys.has(e.key)) e.preventDefault();
  });
  window.addEventListener("keyup", (e) => key(keyName(e), false));
  // The browser's back gesture is the game's back key inside menus and rounds: one history entry
  // is kept in front of the page, and each time it is popped the game hears Escape and the entry
  // comes back. At the main menu, where the back key has nothing to close, back leaves the page
  // as on any site (and when there is no page to go back to, the entry comes back after a moment).
  const guard = () => history.pushState({ mirrun: true }, "");
  guard();
  window.addEventListener("popstate", () => {
    const game = window.Module && Module.calledRun ? Module : null;
    if (game && game._mirrun_back_leaves && game._mirrun_back_leaves()) {
      history.back();
      setTimeout(guard, 600);
      return;
    }
    key("Escape", true);
    key("Escape", false);
    guard();
  });
  // A hidden tab or a closed page is the game's pause, told at once: a hidden page gets no further
  // animation frame, and a closed one none at all. The game writes what it holds there.
  function pageHidden(hidden) {
    Audio.setHidden(hidden);
    if (window.Module && Module.calledRun && Module._mirrun_page_hidden) Module._mirrun_page_hidden(hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => pageHidden(document.hidden));
  window.addEventListener("pagehide", () => pageHidden(true));
  window.addEventListener("pageshow", (e) => {
    if (!e.persisted) return;
    // Back from the page the player went to: the entry in front comes back too.
    if (!history.state || !history.state.mirrun) guard();
    pageHidden(document.hidden);
  });
  window.addEventListener("blur", () => (flags |= BLUR));
  window.addEventListener("focus", () => (flags |= FOCUS));

  // ---- pictures ----
  const textures = new Map(); // id -> { bitmap, w, h }
  const tints = new Map(); // "id:rgb" -> canvas, oldest first
  const MAX_TINTS = 256;

  function loadTexture(id, path) {
    if (textures.has(id)) return;
    const entry = { bitmap: null, w: 0, h: 0 };
    textures.set(id, entry);
    let bytes;
    try {
      bytes = Module.FS.readFile("/assets/" + path);
    } catch (err) {
      console.warn("MirrunBridge: no picture " + path);
      return;
    }
    createImageBitmap(new Blob([bytes], { type: "image/png" }))
      .then((bitmap) => {
        entry.bitmap = bitmap;
        entry.w = bitmap.width;
        entry.h = bitmap.height;
        flags |= REDRAW;
      })
      .catch(() => console.warn("MirrunBridge: cannot decode " + path));
  }

  // A number for a picture in a colour.
  function tintKey(id, r, g, b) {
    const c = (v) => Math.max(0, Math.min(255, (v * 255) | 0));
    return id * 16777216 + ((c(r) << 16) | (c(g) << 8) | c(b));
  }

  // ---- scaled copies ----
  // A picture drawn scaled is resampled at every draw, which costs the canvas far more than a
  // copy of its pixels. A picture rectangle that is drawn upright at the same size in two frames
  // running gets a copy at that size (resampled once, at the browser's best quality), which is
  // then copied onto the canvas at whole pixels: its edges are rounded to the pixel grid, so the
  // pieces of a sliced panel still meet. Sizes that change every frame (a growing figure) are
  // drawn as before. At most MAX_COPY_PIXELS are kept, the least recently used going first.
  // Copies are found by number, per source picture: rectangle (in eighths of a pixel) and size.
  let copiesOf = new WeakMap(); // source -> Map(rectangle -> Map(size -> copy))
  const kept = new Set(); // the copies made
  const MAX_COPY_PIXELS = 12 * 1024 * 1024;
  const MAX_SEEN = 4096;
  let copyPixels = 0;
  let seenCount = 0;
  let frameNumber = 0;
  let damageRects = []; // this frame's damaged rectangles (x, y, w, h, ...) when drawn in part
  let copiesFrozen = false; // no new copies (the test's whole frame draws pictures as the last did)
  function sizesOf(source, rect) {
    let byRect = copiesOf.get(source);
    if (!byRect) copiesOf.set(source, (byRect = new Map()));
    let bySize = byRect.get(rect);
    if (!bySize) byRect.set(rect, (bySize = new Map()));
    return bySize;
  }
  // Drops the least recently used `fraction` of the copies.
  function dropCopies(fraction) {
    const list = Array.from(kept).sort((x, y) => x.used - y.used);
    for (let i = 0; i < list.length * fraction; i++) {
      const c = list[i];
      kept.delete(c);
      c.bySize.delete(c.size);
      copyPixels -= c.pixels;
    }
    // The pictures that lost their copies are drawn directly from now on: all of them, at once.
    flags |= REDRAW;
  }
  // Whether the rectangle lies inside one of this frame's damaged rectangles.
  function insideDamage(x, y, w, h) {
    for (let i = 0; i + 3 < damageRects.length; i += 4) {
      const rx = damageRects[i], ry = damageRects[i + 1];
      if (x >= rx && y >= ry && x + w <= rx + damageRects[i + 2] && y + h <= ry + damageRects[i + 3]) return true;
    }
    return false;
  }
  function drawScaledCopy(source, sx, sy, sw, sh) {
    // Upright and not mirrored: the map only scales and moves.
    if (Math.abs(M[1]) > 1e-6 || Math.abs(M[2]) > 1e-6 || M[0] <= 0 || M[3] <= 0) return false;
    const left = Math.round(M[0] * sx + M[4]), top = Math.round(M[3] * sy + M[5]);
    const w = Math.round(M[0] * (sx + sw) + M[4]) - left, h = Math.round(M[3] * (sy + sh) + M[5]) - top;
    if (w <= 0 || h <= 0 || w > 8191 || h > 8191 || w * h > MAX_COPY_PIXELS / 4) return false;
    const rect = (Math.round(sx * 8) * 131072 + Math.round(sy * 8)) * 131072 + Math.round(sw * 8);
    const size = (Math.round(sh * 8) * 8192 + w) * 8192 + h;
    let bySize = sizesOf(source, rect);
    let c = bySize.get(size);
    if (!c) {
      // Seen the first time: perhaps a size of an animation; remembered for the next frame. When
      // too many are remembered, those not copied are forgotten.
      if (++seenCount > MAX_SEEN) {
        seenCount = 0;
        copiesOf = new WeakMap();
        for (const k of kept) {
          k.bySize = sizesOf(k.source, k.rect);
          k.bySize.set(k.size, k);
        }
        bySize = sizesOf(source, rect);
      }
      bySize.set(size, { source, rect, size, bySize, seen: frameNumber, canvas: null, used: 0, pixels: 0 });
      return false;
    }
    if (!c.canvas) {
      if (c.seen !== frameNumber - 1 || copiesFrozen) {
        c.seen = frameNumber;
        return false;
      }
      // The copy's pixels differ a little from the direct drawing's (edges on whole pixels, another
      // resampling). In a frame drawn in part, a picture reaching past what is drawn again would
      // show both; it is copied in a frame that draws all of it.
      if (damageOn && !insideDamage(left - 1, top - 1, w + 2, h + 2)) {
        c.seen = frameNumber;
        return false;
      }
      const canvas = document.createElement("canvas");
      canvas.width = w;
      canvas.height = h;
      const g = canvas.getContext("2d");
      g.imageSmoothingQuality = "high";
      g.drawImage(source, sx, sy, sw, sh, 0, 0, w, h);
      c.canvas = canvas;
      c.pixels = w * h;
      copyPixels += c.pixels;
      kept.add(c);
      if (copyPixels > MAX_COPY_PIXELS) dropCopies(0.5);
    }
    c.used = frameNumber;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(c.canvas, left, top);
    return true;
  }

  function tinted(id, entry, r, g, b) {
    const k = tintKey(id, r, g, b);
    let c = tints.get(k);
    if (c) {
      tints.delete(k);
      tints.set(k, c);
      return c;
    }
    c = document.createElement("canvas");
    c.width = entry.w;
    c.height = entry.h;
    const t = c.getContext("2d");
    t.drawImage(entry.bitmap, 0, 0);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = rgb(r, g, b);
    t.fillRect(0, 0, entry.w, entry.h);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(entry.bitmap, 0, 0);
    tints.set(k, c);
    while (tints.size > MAX_TINTS) {
      // A tint made again is another source, without the scaled copies of the one dropped.
      const dropped = tints.keys().next().value;
      if (copiesOf.has(tints.get(dropped))) flags |= REDRAW;
      tints.delete(dropped);
    }
    return c;
  }

  function channel(v) {
    return Math.max(0, Math.min(255, Math.round(v * 255)));
  }
  function rgb(r, g, b) {
    return "rgb(" + channel(r) + "," + channel(g) + "," + channel(b) + ")";
  }
  function rgba(r, g, b, a) {
    return "rgba(" + channel(r) + "," + channel(g) + "," + channel(b) + "," + Math.max(0, Math.min(1, a)) + ")";
  }
  function isWhite(r, g, b) {
    return r > 0.996 && g > 0.996 && b > 0.996;
  }

  // The affine map from picture pixels (u * w, v * h) of three vertices to their positions, into
  // M (a, b, c, d, e, f as setTransform takes them); false when the picture corners are in a line.
  const M = new Float64Array(6);
  function affine(F, i0, i1, i2, w, h) {
    const x0 = F[i0 + 2] * w, y0 = F[i0 + 3] * h;
    const x1 = F[i1 + 2] * w, y1 = F[i1 + 3] * h;
    const x2 = F[i2 + 2] * w, y2 = F[i2 + 3] * h;
    const du1 = x1 - x0, dv1 = y1 - y0, du2 = x2 - x0, dv2 = y2 - y0;
    const det = du1 * dv2 - du2 * dv1;
    if (Math.abs(det) < 1e-9) return false;
    const dX1 = F[i1] - F[i0], dY1 = F[i1 + 1] - F[i0 + 1];
    const dX2 = F[i2] - F[i0], dY2 = F[i2 + 1] - F[i0 + 1];
    const a = (dX1 * dv2 - dX2 * dv1) / det;
    const c = (dX2 * du1 - dX1 * du2) / det;
    const b = (dY1 * dv2 - dY2 * dv1) / det;
    const d = (dY2 * du1 - dY1 * du2) / det;
    M[0] = a;
    M[1] = b;
    M[2] = c;
    M[3] = d;
    M[4] = F[i0] - a * x0 - c * y0;
    M[5] = F[i0 + 1] - b * x0 - d * y0;
    return true;
  }

  // A filled polygon of the vertices at offsets p0..p3 (p3 < 0: a triangle) in one colour.
  function fillPolygon(F, p0, p1, p2, p3, r, g, b, a) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.beginPath();
    ctx.moveTo(F[p0], F[p0 + 1]);
    ctx.lineTo(F[p1], F[p1 + 1]);
    ctx.lineTo(F[p2], F[p2 + 1]);
    if (p3 >= 0) ctx.lineTo(F[p3], F[p3 + 1]);
    ctx.closePath();
    ctx.fill();
  }

  const near = (x, y) => Math.abs(x - y) < 1e-4;

  // Draws triangles [at, at + count) of the index list: two triangles that make a rectangle of
  // the picture go out as one drawImage, anything else as a clipped affine drawImage. Nothing is
  // allocated per triangle (the garbage collector's pauses would cost frames).
  function triangles(texture, F, vbase, U, ibase, count) {
    const entry = texture ? textures.get(texture) : null;
    if (texture && (!entry || !entry.bitmap)) return;
    for (let t = 0; t < count; t += 3) {
      const i0 = vbase + U[ibase + t] * 8, i1 = vbase + U[ibase + t + 1] * 8, i2 = vbase + U[ibase + t + 2] * 8;
      const a = F[i0 + 7];
      if (a <= 0.002) continue;
      const r = F[i0 + 4], g = F[i0 + 5], b = F[i0 + 6];
      // A second triangle over the same picture rectangle, sharing two corners: `quad` is its
      // third corner, `lone` the first triangle's corner it does not share.
      let quad = -1, lone = -1;
      if (t + 5 < count) {
        const j0 = vbase + U[ibase + t + 3] * 8, j1 = vbase + U[ibase + t + 4] * 8, j2 = vbase + U[ibase + t + 5] * 8;
        const in0 = j0 === i0 || j0 === i1 || j0 === i2, in1 = j1 === i0 || j1 === i1 || j1 === i2;
        const in2 = j2 === i0 || j2 === i1 || j2 === i2;
        if (in0 + in1 + in2 === 2) {
          quad = !in0 ? j0 : !in1 ? j1 : j2;
          const shares = (x) => x === j0 || x === j1 || x === j2;
          lone = !shares(i0) ? i0 : !shares(i1) ? i1 : i2;
        }
      }
      if (!entry) {
        if (quad >= 0) {
          // The four corners around the quad: the extra corner sits opposite the lone one.
          const o0 = lone === i0 ? i1 : i0, o1 = lone === i2 ? i1 : i2;
          fillPolygon(F, lone, o0, quad, o1, r, g, b, a);
          t += 3;
        } else {
          fillPolygon(F, i0, i1, i2, -1, r, g, b, a);
        }
        continue;
      }
      if (!affine(F, i0, i1, i2, entry.w, entry.h)) continue;
      const white = isWhite(r, g, b);
      const source = white ? entry.bitmap : tinted(texture, entry, r, g, b);
      ctx.globalAlpha = Math.min(1, a);
      if (quad >= 0) {
        // The four picture corners must be a rectangle mapped by the same affine map.
        const ua = F[i0 + 2], ub = F[i1 + 2], uc = F[i2 + 2], ud = F[quad + 2];
        const va = F[i0 + 3], vb = F[i1 + 3], vc = F[i2 + 3], vd = F[quad + 3];
        const u0 = Math.min(ua, ub, uc, ud), u1 = Math.max(ua, ub, uc, ud);
        const v0 = Math.min(va, vb, vc, vd), v1 = Math.max(va, vb, vc, vd);
        const onEdges = (near(ua, u0) || near(ua, u1)) && (near(ub, u0) || near(ub, u1)) &&
          (near(uc, u0) || near(uc, u1)) && (near(ud, u0) || near(ud, u1)) &&
          (near(va, v0) || near(va, v1)) && (near(vb, v0) || near(vb, v1)) &&
          (near(vc, v0) || near(vc, v1)) && (near(vd, v0) || near(vd, v1));
        const px = M[0] * ud * entry.w + M[2] * vd * entry.h + M[4];
        const py = M[1] * ud * entry.w + M[3] * vd * entry.h + M[5];
        if (onEdges && Math.abs(px - F[quad]) < 0.75 && Math.abs(py - F[quad + 1]) < 0.75) {
          const sx = u0 * entry.w, sy = v0 * entry.h, sw = (u1 - u0) * entry.w, sh = (v1 - v0) * entry.h;
          if (sw > 0 && sh > 0 && !drawScaledCopy(source, sx, sy, sw, sh)) {
            ctx.setTransform(M[0], M[1], M[2], M[3], M[4], M[5]);
            ctx.drawImage(source, sx, sy, sw, sh, sx, sy, sw, sh);
          }
          t += 3;
          continue;
        }
      }
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      // Grown by half a pixel around its centre so neighbours leave no seam.
      const cx = (F[i0] + F[i1] + F[i2]) / 3, cy = (F[i0 + 1] + F[i1 + 1] + F[i2 + 1]) / 3;
      for (let k = 0; k < 3; k++) {
        const i = k === 0 ? i0 : k === 1 ? i1 : i2;
        const dx = F[i] - cx, dy = F[i + 1] - cy;
        const len = Math.hypot(dx, dy) || 1;
        const x = F[i] + (dx / len) * 0.5, y = F[i + 1] + (dy / len) * 0.5;
        if (k === 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
      }
      ctx.closePath();
      ctx.clip();
      ctx.setTransform(M[0], M[1], M[2], M[3], M[4], M[5]);
      ctx.drawImage(source, 0, 0);
      ctx.restore();
    }
  }

  // Draws triangles [at, at + count) of a repeating picture (uv beyond 0..1 wraps around, a picture
  // scrolled by its texture offset): each triangle, or two that make one flat quad, is filled with
  // the picture as a repeating pattern placed by the triangle's affine map, so the canvas wraps it
  // as it samples.
  function repeated(texture, F, vbase, U, ibase, count) {
    const entry = textures.get(texture);
    if (!entry || !entry.bitmap) return;
    const patterns = new Map(); // source -> pattern, for this call
    for (let t = 0; t < count; t += 3) {
      const corners = [vbase + U[ibase + t] * 8, vbase + U[ibase + t + 1] * 8, vbase + U[ibase + t + 2] * 8];
      const a = F[corners[0] + 7];
      if (a <= 0.002 || !affine(F, corners[0], corners[1], corners[2], entry.w, entry.h)) continue;
      const m = [M[0], M[1], M[2], M[3], M[4], M[5]];
      // A second triangle over the same map, sharing two corners: the quad is filled as one, so
      // no seam shows along its diagonal.
      if (t + 5 < count) {
        const next = [vbase + U[ibase + t + 3] * 8, vbase + U[ibase + t + 4] * 8, vbase + U[ibase + t + 5] * 8];
        const extra = next.filter((x) => corners.indexOf(x) < 0);
        const shared = next.filter((x) => corners.indexOf(x) >= 0);
        if (extra.length === 1 && shared.length === 2) {
          const e = extra[0];
          const px = m[0] * F[e + 2] * entry.w + m[2] * F[e + 3] * entry.h + m[4];
          const py = m[1] * F[e + 2] * entry.w + m[3] * F[e + 3] * entry.h + m[5];
          if (Math.abs(px - F[e]) < 0.75 && Math.abs(py - F[e + 1]) < 0.75) {
            const lone = corners.find((x) => next.indexOf(x) < 0);
            const others = corners.filter((x) => x !== lone);
            corners.length = 0;
            corners.push(lone, others[0], e, others[1]);
            t += 3;
          }
        }
      }
      const source = isWhite(F[corners[0] + 4], F[corners[0] + 5], F[corners[0] + 6])
        ? entry.bitmap
        : tinted(texture, entry, F[corners[0] + 4], F[corners[0] + 5], F[corners[0] + 6]);
      let pattern = patterns.get(source);
      if (!pattern) {
        pattern = ctx.createPattern(source, "repeat");
        patterns.set(source, pattern);
      }
      pattern.setTransform(new DOMMatrix(m));
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = Math.min(1, a);
      ctx.fillStyle = pattern;
      ctx.beginPath();
      ctx.moveTo(F[corners[0]], F[corners[0] + 1]);
      for (let i = 1; i < corners.length; i++) ctx.lineTo(F[corners[i]], F[corners[i] + 1]);
      ctx.closePath();
      ctx.fill();
    }
  }

  const ascentCache = new Map();
  function ascentRatio(face) {
    if (!ascentCache.has(face)) ascentCache.set(face, measure("Hg", face)[2] / 100);
    return ascentCache.get(face);
  }

  function measure(text, face) {
    measureCtx.font = fontOf(face, 100);
    const m = measureCtx.measureText(text);
    const ascent = m.fontBoundingBoxAscent || 93;
    const descent = m.fontBoundingBoxDescent || 24;
    return [m.width, ascent + descent, ascent];
  }

  // ---- sound ----
  // Browsers start sound only after a gesture on the page (a touch, a click, a key). Until then,
  // and while the page is hidden, voices keep their timing silently; unlock() (called on every
  // gesture) and the page coming back make the voices that should be heard audible from where
  // they are by then, the music among them.
  const Audio = (function () {
    let context = null;
    let hidden = false;
    const clips = new Map(); // path -> { buffer | null, url, streamed } | false when missing
    const voices = new Map(); // voice -> { path, start, loop, duration, paused, offset, volume, node, gain, element }
    // Clips longer than this (the music) play through a media element, which decodes as it goes,
    // as the desktop streams them (SdlAudio::kStreamSeconds); the others are decoded once.
    const STREAM_SECONDS = 8;

    function ensure() {
      if (!context) {
        const C = window.AudioContext || window.webkitAudioContext;
        if (C) context = new C();
      }
      return context;
    }
    function now() {
      const c = ensure();
      return c ? c.currentTime : performance.now() / 1000;
    }
    function position(v) {
      if (v.paused) return v.offset;
      let p = now() - v.start;
      if (v.loop && v.duration > 0) p %= v.duration;
      return Math.max(0, p);
    }
    // Whether the voice still has something to be heard.
    function due(v) {
      return !v.paused && (v.loop || position(v) < v.duration - 0.05);
    }
    function silence(v) {
      if (v.node) try { v.node.stop(); } catch (e) {}
      v.node = null;
      if (v.element) v.element.pause();
    }
    // Makes the voice audible from where it is now, if the browser lets it.
    function sound(v) {
      const clip = clips.get(v.path);
      if (!clip || hidden || !due(v)) return;
      const at = position(v);
      if (clip.streamed) {
        if (!v.element) {
          v.element = new window.Audio(clip.url);
          v.element.loop = v.loop;
        }
        const el = v.element;
        el.volume = Math.max(0, Math.min(1, v.volume));
        if (!el.paused) return;
        try { el.currentTime = at; } catch (e) {}
        // Refused before the first gesture: the next one tries again.
        el.play().catch(() => {});
        return;
      }
      const c = ensure();
      if (v.node || !clip.buffer || !c || c.state !== "running") return;
      const node = c.createBufferSource();
      node.buffer = clip.buffer;
      node.loop = v.loop;
      const gain = c.createGain();
      gain.gain.value = v.volume;
      node.connect(gain).connect(c.destination);
      node.start(0, Math.min(at, Math.max(0, clip.buffer.duration - 0.001)));
      node.onended = () => {
        if (v.node === node) v.node = null;
      };
      v.node = node;
      v.gain = gain;
    }
    function soundAll() {
      for (const v of voices.values()) sound(v);
    }
    return {
      // A gesture: the browser now allows sound.
      unlock() {
        const c = ensure();
        if (c && c.state === "suspended" && !hidden) c.resume().then(soundAll, () => {});
        else soundAll();
      },
      // The page was hidden (true) or shown again: sound stops with it and comes back with it.
      setHidden(value) {
        if (hidden === value) return;
        hidden = value;
        const c = ensure();
        if (hidden) {
          for (const v of voices.values()) silence(v);
          if (c && c.state === "running") c.suspend().catch(() => {});
        } else if (c && c.state === "suspended") {
          c.resume().then(soundAll, () => {});
        } else {
          soundAll();
        }
      },
      load(path, seconds) {
        if (clips.has(path)) return clips.get(path) !== false;
        let bytes;
        try {
          bytes = Module.FS.readFile("/assets/" + path);
        } catch (err) {
          clips.set(path, false);
          return false;
        }
        const clip = { buffer: null, url: null, streamed: seconds > STREAM_SECONDS };
        clips.set(path, clip);
        const type = /\.ogg$/i.test(path) ? "audio/ogg" : "audio/wav";
        const blob = new Blob([bytes], { type });
        if (clip.streamed) {
          clip.url = URL.createObjectURL(blob);
        } else {
          const c = ensure();
          if (c)
            blob.arrayBuffer().then((b) => c.decodeAudioData(b)).then((buf) => {
              clip.buffer = buf;
              // A loop asked for before its samples were ready starts now.
              for (const v of voices.values()) if (v.path === path) sound(v);
            }).catch(() => console.warn("MirrunBridge: cannot decode " + path));
        }
        return true;
      },
      play(voice, path, loop, volume, duration) {
        this.stop(voice);
        const v = { path, start: now(), loop, duration, paused: false, offset: 0, volume, node: null, gain: null, element: null };
        voices.set(voice, v);
        sound(v);
        return true;
      },
      stop(voice) {
        const v = voices.get(voice);
        if (!v) return;
        silence(v);
        voices.delete(voice);
      },
      pause(voice) {
        const v = voices.get(voice);
        if (!v || v.paused) return;
        v.offset = position(v);
        v.paused = true;
        silence(v);
      },
      resume(voice) {
        const v = voices.get(voice);
        if (!v || !v.paused) return;
        v.paused = false;
        v.start = now() - v.offset;
        sound(v);
      },
      volume(voice, volume) {
        const v = voices.get(voice);
        if (!v) return;
        v.volume = volume;
        if (v.gain) v.gain.gain.value = volume;
        if (v.element) v.element.volume = Math.max(0, Math.min(1, volume));
      },
      position(voice) {
        const v = voices.get(voice);
        return v ? position(v) : 0;
      },
      active(voice) {
        const v = voices.get(voice);
        if (!v) return false;
        if (v.paused || v.loop) return true;
        return position(v) < v.duration;
      },
      // What is heard now, for tests: { context: "running", audible: [paths] }.
      report() {
        const audible = [];
        for (const v of voices.values())
          if ((v.node && context && context.state === "running") || (v.element && !v.element.paused)) audible.push(v.path);
        return { context: context ? context.state : "none", audible };
      },
    };
  })();

  // Gamepads in the standard layout (the Gamepad API): the pads' buttons and left stick, read once
  // a frame, up to four pads of MirrunBridge.PAD_FLOATS numbers each: the pad's index, buttons
  // 0..16 pressed (1) or not, the stick's x and y (y down).
  const PAD_FLOATS = 20;
  function readPads(out) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let n = 0;
    for (const pad of pads || []) {
      if (!pad || !pad.connected || n >= 4) continue;
      const at = n * PAD_FLOATS;
      out[at] = pad.index;
      for (let b = 0; b < 17; b++) {
        const button = pad.buttons && pad.buttons[b];
        out[at + 1 + b] = button && (button.pressed || button.value > 0.5) ? 1 : 0;
      }
      out[at + 18] = pad.axes && pad.axes.length > 0 ? pad.axes[0] : 0;
      out[at + 19] = pad.axes && pad.axes.length > 1 ? pad.axes[1] : 0;
      n++;
    }
    return n;
  }

  return {
    PAD_FLOATS,
    readPads,
    // The browser's wish for less motion (prefers-reduced-motion), for a first start.
    reducedMotion: () => !!(window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches),
    width: () => width,
    height: () => height,
    eventCount: () => events.length,
    event(index, out, keyPtr, keySize) {
      const e = events[index];
      if (!e) return 0;
      for (let i = 0; i < 4; i++) out[i] = e.values[i];
      if (e.key) stringToUTF8(e.key, keyPtr, keySize);
      return e.kind;
    },
    eventsDone() {
      events = [];
    },
    takeFlags() {
      const f = flags;
      flags = 0;
      return f;
    },
    // A whole frame: the canvas cleared to the colour, then every command.
    begin(r, g, b) {
      if (!firstFrameAt) {
        firstFrameAt = performance.now();
        for (const f of firstFrameListeners.splice(0)) f();
      }
      fitCanvas();
      clipOn = false;
      damageOn = false;
      drawn.whole++;
      drawn.share += 1;
      frameNumber++;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillRect(0, 0, width, height);
    },
    // A frame drawn again only inside `rects` (x, y, w, h, ...: what changed since the last
    // frame): they are cleared to the colour and the commands that reach them drawn inside them;
    // the rest of the canvas keeps the last frame's pixels.
    beginDamage(r, g, b, rects) {
      if (fitCanvas()) flags |= REDRAW; // resized (and so cleared): the next frame is drawn whole
      clipOn = false;
      damageOn = true;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgb(r, g, b);
      ctx.beginPath();
      damageRects = Array.from(rects);
      drawn.partial++;
      frameNumber++;
      for (let i = 0; i + 3 < rects.length; i += 4) {
        drawn.share += (rects[i + 2] * rects[i + 3]) / Math.max(1, width * height);
        ctx.rect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
        ctx.fillRect(rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
      ctx.clip();
    },
    texture: loadTexture,
    clip(on, x, y, w, h) {
      if (clipOn) ctx.restore();
      clipOn = !!on;
      if (on) {
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
      }
    },
    triangles,
    repeated,
    text(str, face, size, r, g, b, a, ox, oy, xx, xy, yx, yy) {
      if (a <= 0.002) return;
      ctx.setTransform(xx, xy, yx, yy, ox, oy);
      ctx.globalAlpha = 1;
      ctx.font = fontOf(face, size);
      ctx.textBaseline = "alphabetic";
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillText(str, 0, ascentRatio(face) * size);
    },
    end() {
      if (clipOn) ctx.restore();
      if (damageOn) ctx.restore();
      clipOn = false;
      damageOn = false;
    },
    measure,
    audio: Audio,
    firstFrameAt: () => firstFrameAt,
    // Draws the next frame whole and tells how much the canvas differed from it before (pixels
    // whose colour moved by more than `tolerance` in a channel, and the largest move): the test
    // that frames drawn in part show what a whole frame shows. For a scene at rest. The whole
    // frame makes no new scaled copies, so that it draws each picture as the frames before did.
    checkAgainstWhole(tolerance = 8) {
      const before = ctx.getImageData(0, 0, width, height).data;
      flags |= REDRAW;
      copiesFrozen = true;
      return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
        copiesFrozen = false;
        const after = ctx.getImageData(0, 0, width, height).data;
        let differing = 0, largest = 0;
        for (let i = 0; i < after.length; i += 4)
          for (let k = 0; k < 3; k++) {
            const d = Math.abs(after[i + k] - before[i + k]);
            if (d > largest) largest = d;
            if (d > tolerance) {
              differing++;
              break;
            }
          }
        done({ pixels: after.length / 4, differing, largest });
      })));
    },
    // For the page's tests: the RGBA bytes of a rectangle of the canvas as it shows now.
    pixels(x, y, w, h) {
      return Array.from(ctx.getImageData(x, y, w, h).data);
    },
    // { whole, partial, share }: frames drawn whole and in part since the last call, and the
    // canvases' worth of pixels they drew.
    takeDrawStats() {
      const out = { ...drawn };
      drawn.whole = drawn.partial = drawn.share = 0;
      return out;
    },
    // Calls `f` once, when the game draws its first frame.
    onFirstFrame(f) {
      if (firstFrameAt) f();
      else firstFrameListeners.push(f);
    },
    // A vibration of `pattern` (milliseconds, or a list on, off, on): silently nothing where the
    // browser has none or refuses it (before the first touch).
    vibrate(pattern) {
      try {
        if (navigator.vibrate) navigator.vibrate(pattern);
      } catch (e) {}
    },
    setFonts,
    faceIndex,
    setLanguage,
    // The font files fetched so far and their state, for tests.
    fontFiles: () => Object.fromEntries(fontFiles),
    redraw() {
      flags |= REDRAW;
    },
  };
})();
