// The page's storage of the game's save folder (platform/web/WebStorage.cpp). The game's files live
// in the page's in-memory file system; every file the game writes there is handed over at once and
// kept twice:
// - in localStorage, synchronously, so a reload or a closed tab a moment after a change keeps it;
// - in IndexedDB (database "mirrun-save"), a little later, which holds more and outlives a
//   cleared localStorage.
// Each copy of a file is a record { p: path, s: sequence number, d: bytes or null when removed }.
// Before the game starts, restore() reads both stores and writes the newer copy of each file into
// the folder; the game never waits more than a few seconds for an IndexedDB that does not answer.
// The save folder of earlier versions (Emscripten's IDBFS database "/save") is read once, when
// neither store holds anything yet.
"use strict";

window.MirrunStorage = (function () {
  const PREFIX = "mirrun:"; // localStorage keys: PREFIX + path
  const DB_NAME = "mirrun-save";
  const STORE = "files";
  const LEGACY_DB = "/save";
  const LEGACY_STORE = "FILE_DATA";
  const OPEN_TIMEOUT_MS = 3000;
  const MAX_MIRROR_BYTES = 256 * 1024; // larger files go to IndexedDB only
  // Problems told to the game (WebStorage.cpp, PageProblem).
  const PROBLEM = { NOTHING_KEPT: 0, CANNOT_WRITE: 1 };

  let local = null; // window.localStorage, when it takes writes
  let db = null; // the open database
  let dbState = "none"; // "none": not in this browser, "failed", "opening", "open"
  let seq = 0;
  const known = new Set(); // every path with a record
  const queue = new Map(); // path -> record still to be put into IndexedDB
  let putting = false;
  const problems = [];
  const told = new Set();
  const log = (text, e) => console.warn("MirrunStorage: " + text, e === undefined ? "" : e);

  function problem(kind) {
    if (told.has(kind)) return;
    told.add(kind);
    problems.push(kind);
  }

  function nextSeq() {
    seq = Math.max(seq + 1, Date.now() * 1000);
    return seq;
  }

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function openLocal() {
    try {
      const s = window.localStorage;
      const probe = PREFIX + "probe";
      s.setItem(probe, "1");
      s.removeItem(probe);
      return s;
    } catch (e) {
      log("localStorage is not available", e);
      return null;
    }
  }

  function readLocal() {
    const out = [];
    if (!local) return out;
    for (let i = 0; i < local.length; i++) {
      const key = local.key(i);
      if (!key || !key.startsWith(PREFIX)) continue;
      try {
        const r = JSON.parse(local.getItem(key));
        if (r && typeof r.s === "number")
          out.push({ p: key.slice(PREFIX.length), s: r.s, d: typeof r.d === "string" ? fromBase64(r.d) : null });
      } catch (e) {
        log("a damaged copy in localStorage is ignored: " + key, e);
      }
    }
    return out;
  }

  // Writes one record into localStorage; false when it could not be kept there.
  function putLocal(r) {
    if (!local) return false;
    const key = PREFIX + r.p;
    try {
      if (r.d && r.d.length > MAX_MIRROR_BYTES) {
        local.removeItem(key);
        return false;
      }
      local.setItem(key, JSON.stringify({ s: r.s, d: r.d ? toBase64(r.d) : null }));
      return true;
    } catch (e) {
      // Full: an older copy left here must not win over the one IndexedDB gets.
      try {
        local.removeItem(key);
      } catch (ignored) {}
      log("localStorage refused " + r.p, e);
      return false;
    }
  }

  // Opens the database and reads every record; calls back with the records, or null.
  function openDb(done) {
    let finished = false;
    const finish = (records) => {
      if (finished) return;
      finished = true;
      done(records);
    };
    let factory = null;
    try {
      factory = window.indexedDB || null;
    } catch (e) {}
    if (!factory) {
      dbState = "none";
      finish(null);
      return;
    }
    dbState = "opening";
    let req;
    try {
      req = factory.open(DB_NAME, 1);
    } catch (e) {
      log("IndexedDB refused to open", e);
      dbState = "failed";
      finish(null);
      return;
    }
    const timer = setTimeout(() => {
      log("IndexedDB does not answer; the game starts with the copies in localStorage");
      finish(null);
    }, OPEN_TIMEOUT_MS);
    req.onupgradeneeded = () => req.result.createObjectStore(STORE, { keyPath: "p" });
    req.onerror = () => {
      clearTimeout(timer);
      log("IndexedDB failed to open", req.error);
      dbState = "failed";
      problem(PROBLEM.NOTHING_KEPT);
      finish(null);
    };
    req.onsuccess = () => {
      db = req.result;
      dbState = "open";
      flushDb();
      let all;
      try {
        all = db.transaction(STORE, "readonly").objectStore(STORE).getAll();
      } catch (e) {
        clearTimeout(timer);
        finish([]);
        return;
      }
      all.onsuccess = () => {
        clearTimeout(timer);
        finish(all.result || []);
      };
      all.onerror = () => {
        clearTimeout(timer);
        log("IndexedDB could not be read", all.error);
        finish([]);
      };
    };
  }

  // The files of the IDBFS database earlier versions kept, as records; [] when there is none.
  function readLegacy(done) {
    let req;
    try {
      req = window.indexedDB.open(LEGACY_DB);
    } catch (e) {
      done([]);
      return;
    }
    req.onupgradeneeded = (e) => {
      // Not there: opening would create it; the abort leaves nothing behind.
      if (e.oldVersion === 0) req.transaction.abort();
    };
    req.onerror = () => done([]);
    req.onsuccess = () => {
      const legacy = req.result;
      const out = [];
      try {
        const cursor = legacy.transaction(LEGACY_STORE, "readonly").objectStore(LEGACY_STORE).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) {
            legacy.close();
            done(out);
            return;
          }
          const v = c.value;
          // Regular files only (mode S_IFREG); folders are made as the files need them.
          if (v && v.contents && (v.mode & 0o170000) === 0o100000)
            out.push({ p: String(c.key), s: (v.timestamp ? +v.timestamp : 0) * 1000, d: new Uint8Array(v.contents) });
          c.continue();
        };
        cursor.onerror = () => done(out);
      } catch (e) {
        legacy.close();
        done([]);
      }
    };
  }

  function flushDb() {
    if (!db || putting || queue.size === 0) return;
    putting = true;
    const batch = Array.from(queue.values());
    queue.clear();
    let tx;
    try {
      tx = db.transaction(STORE, "readwrite");
      const store = tx.objectStore(STORE);
      for (const r of batch) store.put(r);
    } catch (e) {
      failedDb(batch, e);
      return;
    }
    tx.oncomplete = () => {
      putting = false;
      flushDb();
    };
    tx.onerror = tx.onabort = () => failedDb(batch, tx.error);
  }

  function failedDb(batch, e) {
    putting = false;
    log("IndexedDB refused a write", e);
    // What localStorage did not take either is not kept anywhere.
    if (batch.some((r) => !r.local)) problem(PROBLEM.CANNOT_WRITE);
  }

  function put(r) {
    known.add(r.p);
    r.local = putLocal(r);
    queue.set(r.p, { p: r.p, s: r.s, d: r.d, local: r.local });
    if (dbState === "none" || dbState === "failed") {
      if (!r.local) problem(PROBLEM.CANNOT_WRITE);
      return;
    }
    flushDb();
  }

  function mkdirs(FS, path) {
    const parts = path.split("/").slice(1, -1);
    let at = "";
    for (const part of parts) {
      at += "/" + part;
      try {
        FS.mkdir(at);
      } catch (e) {} // already there
    }
  }

  // Chooses the newer copy of each file and writes it into the folder.
  function apply(FS, lists) {
    const best = new Map();
    for (const list of lists)
      for (const r of list) {
        const b = best.get(r.p);
        if (!b || r.s > b.s) best.set(r.p, r);
      }
    for (const r of best.values()) {
      seq = Math.max(seq, r.s);
      known.add(r.p);
      if (!r.d) continue;
      try {
        mkdirs(FS, r.p);
        FS.writeFile(r.p, r.d);
      } catch (e) {
        log("cannot restore " + r.p, e);
      }
    }
    return best;
  }

  return {
    PROBLEM,
    // Reads the folder back from the page's storage into FS, then calls `done`.
    restore(FS, folder, done) {
      local = openLocal();
      try {
        FS.mkdir(folder);
      } catch (e) {}
      const fromLocal = readLocal();
      openDb((fromDb) => {
        const go = (lists) => {
          const best = apply(FS, lists);
          // Each store gets what it lacks, so both hold the same from now on.
          const inLocal = new Map(fromLocal.map((r) => [r.p, r.s]));
          const inDb = new Map((fromDb || []).map((r) => [r.p, r.s]));
          for (const r of best.values()) {
            if (inLocal.get(r.p) !== r.s) putLocal(r);
            if (fromDb && inDb.get(r.p) !== r.s) queue.set(r.p, { p: r.p, s: r.s, d: r.d, local: true });
          }
          flushDb();
          if (dbState === "none" || dbState === "failed") problem(PROBLEM.NOTHING_KEPT);
          done();
        };
        if (fromDb && fromDb.length === 0 && fromLocal.length === 0) readLegacy((legacy) => go([legacy]));
        else go([fromLocal, fromDb || []]);
      });
    },
    written(path, bytes) {
      put({ p: path, s: nextSeq(), d: bytes });
    },
    moved(from, to) {
      let bytes = null;
      try {
        bytes = Module.FS.readFile(to);
      } catch (e) {}
      if (bytes) this.written(to, bytes);
      this.removed(from);
    },
    removed(path) {
      for (const p of Array.from(known))
        if (p === path || p.startsWith(path + "/")) put({ p, s: nextSeq(), d: null });
    },
    // The next problem to tell the player (PROBLEM), or -1.
    takeProblem() {
      return problems.length ? problems.shift() : -1;
    },
    // "none", "failed", "opening" or "open": for tests and bug reports.
    state: () => dbState,
  };
})();
