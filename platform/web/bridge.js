// The page's side of the web backend (platform/web/WebBackend.cpp): draws the engine's draw list
// on a canvas-2D context, collects pointer and key events for the next frame, measures text with
// the game's fonts and plays sound through the Web Audio API.
//
// Coordinates handed over are render pixels of the canvas's backing store (origin top-left,
// y down); pointer positions go back the same way and the game flips them.
"use strict";

window.MirrunBridge = (function () {
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const measureCtx = document.createElement("canvas").getContext("2d");
  let width = 1;
  let height = 1;
  let events = [];
  let flags = 0;
  let clipOn = false;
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

  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    width = w;
    height = h;
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);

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
    const sx = canvas.width / Math.max(1, r.width);
    const sy = canvas.height / Math.max(1, r.height);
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

  function tinted(id, entry, r, g, b) {
    const k = id + ":" + ((r * 255) | 0) + "," + ((g * 255) | 0) + "," + ((b * 255) | 0);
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
    while (tints.size > MAX_TINTS) tints.delete(tints.keys().next().value);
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

  // The affine map from picture pixels (u * w, v * h) of three vertices to their positions.
  function affine(F, i0, i1, i2, w, h) {
    const x0 = F[i0 + 2] * w, y0 = F[i0 + 3] * h;
    const x1 = F[i1 + 2] * w, y1 = F[i1 + 3] * h;
    const x2 = F[i2 + 2] * w, y2 = F[i2 + 3] * h;
    const du1 = x1 - x0, dv1 = y1 - y0, du2 = x2 - x0, dv2 = y2 - y0;
    const det = du1 * dv2 - du2 * dv1;
    if (Math.abs(det) < 1e-9) return null;
    const dX1 = F[i1] - F[i0], dY1 = F[i1 + 1] - F[i0 + 1];
    const dX2 = F[i2] - F[i0], dY2 = F[i2 + 1] - F[i0 + 1];
    const a = (dX1 * dv2 - dX2 * dv1) / det;
    const c = (dX2 * du1 - dX1 * du2) / det;
    const b = (dY1 * dv2 - dY2 * dv1) / det;
    const d = (dY2 * du1 - dY1 * du2) / det;
    return [a, b, c, d, F[i0] - a * x0 - c * y0, F[i0 + 1] - b * x0 - d * y0];
  }

  function fillPolygon(F, list, color) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgba(color[0], color[1], color[2], color[3]);
    ctx.beginPath();
    ctx.moveTo(F[list[0]], F[list[0] + 1]);
    for (let i = 1; i < list.length; i++) ctx.lineTo(F[list[i]], F[list[i] + 1]);
    ctx.closePath();
    ctx.fill();
  }

  // Draws triangles [at, at + count) of the index list: two triangles that make a rectangle of
  // the picture go out as one drawImage, anything else as a clipped affine drawImage.
  function triangles(texture, F, vbase, U, ibase, count) {
    const entry = texture ? textures.get(texture) : null;
    if (texture && (!entry || !entry.bitmap)) return;
    for (let t = 0; t < count; t += 3) {
      const i0 = vbase + U[ibase + t] * 8, i1 = vbase + U[ibase + t + 1] * 8, i2 = vbase + U[ibase + t + 2] * 8;
      const a = F[i0 + 7];
      if (a <= 0.002) continue;
      const color = [F[i0 + 4], F[i0 + 5], F[i0 + 6], a];
      // A second triangle over the same picture rectangle, sharing two corners.
      let quad = null;
      if (t + 5 < count) {
        const j = [vbase + U[ibase + t + 3] * 8, vbase + U[ibase + t + 4] * 8, vbase + U[ibase + t + 5] * 8];
        const first = [i0, i1, i2];
        const extra = j.filter((x) => first.indexOf(x) < 0);
        const shared = j.filter((x) => first.indexOf(x) >= 0);
        if (extra.length === 1 && shared.length === 2) quad = extra[0];
      }
      if (!entry) {
        if (quad !== null) {
          // Order the four corners around the quad: the extra corner sits opposite the corner
          // the two triangles do not share.
          const second = [vbase + U[ibase + t + 3] * 8, vbase + U[ibase + t + 4] * 8, vbase + U[ibase + t + 5] * 8];
          const lone = [i0, i1, i2].find((x) => second.indexOf(x) < 0);
          const others = [i0, i1, i2].filter((x) => x !== lone);
          fillPolygon(F, [lone, others[0], quad, others[1]], color);
          t += 3;
        } else {
          fillPolygon(F, [i0, i1, i2], color);
        }
        continue;
      }
      const m = affine(F, i0, i1, i2, entry.w, entry.h);
      if (!m) continue;
      const source = isWhite(color[0], color[1], color[2]) ? entry.bitmap : tinted(texture, entry, color[0], color[1], color[2]);
      ctx.globalAlpha = Math.min(1, a);
      if (quad !== null) {
        // The four picture corners must be a rectangle mapped by the same affine map.
        const us = [F[i0 + 2], F[i1 + 2], F[i2 + 2], F[quad + 2]];
        const vs = [F[i0 + 3], F[i1 + 3], F[i2 + 3], F[quad + 3]];
        const u0 = Math.min(...us), u1 = Math.max(...us), v0 = Math.min(...vs), v1 = Math.max(...vs);
        const onEdges = us.every((u) => Math.abs(u - u0) < 1e-4 || Math.abs(u - u1) < 1e-4) &&
          vs.every((v) => Math.abs(v - v0) < 1e-4 || Math.abs(v - v1) < 1e-4);
        const px = m[0] * F[quad + 2] * entry.w + m[2] * F[quad + 3] * entry.h + m[4];
        const py = m[1] * F[quad + 2] * entry.w + m[3] * F[quad + 3] * entry.h + m[5];
        if (onEdges && Math.abs(px - F[quad]) < 0.75 && Math.abs(py - F[quad + 1]) < 0.75) {
          const sx = u0 * entry.w, sy = v0 * entry.h, sw = (u1 - u0) * entry.w, sh = (v1 - v0) * entry.h;
          if (sw > 0 && sh > 0) {
            ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            ctx.drawImage(source, sx, sy, sw, sh, sx, sy, sw, sh);
          }
          t += 3;
          continue;
        }
      }
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      // Grown by a fraction of a pixel around its centre so neighbours leave no seam.
      const cx = (F[i0] + F[i1] + F[i2]) / 3, cy = (F[i0 + 1] + F[i1 + 1] + F[i2 + 1]) / 3;
      const grow = (i) => {
        const dx = F[i] - cx, dy = F[i + 1] - cy;
        const len = Math.hypot(dx, dy) || 1;
        return [F[i] + (dx / len) * 0.5, F[i + 1] + (dy / len) * 0.5];
      };
      const p0 = grow(i0), p1 = grow(i1), p2 = grow(i2);
      ctx.moveTo(p0[0], p0[1]);
      ctx.lineTo(p1[0], p1[1]);
      ctx.lineTo(p2[0], p2[1]);
      ctx.closePath();
      ctx.clip();
      ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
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
      const m = affine(F, corners[0], corners[1], corners[2], entry.w, entry.h);
      if (a <= 0.002 || !m) continue;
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
    begin(r, g, b) {
      if (!firstFrameAt) {
        firstFrameAt = performance.now();
        for (const f of firstFrameListeners.splice(0)) f();
      }
      fitCanvas();
      clipOn = false;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgb(r, g, b);
      ctx.fillRect(0, 0, width, height);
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
      clipOn = false;
    },
    measure,
    audio: Audio,
    firstFrameAt: () => firstFrameAt,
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
