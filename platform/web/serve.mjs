// Serves the built web page on 127.0.0.1 (only this machine can reach it).
//   node platform/web/serve.mjs PAGE_DIR [PORT] [--plain]     PORT 0 picks a free one
// Prints "Mirrun: http://127.0.0.1:PORT/" once it listens. Imported by the browser test too.
//
// As a production server would: each file goes out in the compressed copy the page holds beside
// it (.br, else .gz) when the browser takes that encoding; a file whose name holds the hash of its
// bytes (index.3f2a9c01b7de.wasm) may be kept for good ("immutable"), everything else (index.html,
// sw.js) is asked again each time and answered 304 when unchanged (ETag and Last-Modified).
// With --plain it serves as the plainest static server does: the files as they are, no caching
// headers, no validators.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { createHash } from "node:crypto";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".ttf": "font/ttf", ".woff2": "font/woff2",
  ".png": "image/png", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};
const VERSIONED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// `options.plain`: no compression, no caching headers, no validators. Every answer is noted in
// `server.requests` ({ path, status, bytes, encoding }) for tests.
export function serve(root, port = 0, options = {}) {
  const base = resolve(root);
  const requests = [];
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    // Nothing outside the page folder is served, and no compressed copy is asked for by its name.
    const file = normalize(join(base, path));
    if ((file !== base && !file.startsWith(base + sep)) || /\.(br|gz)$/.test(file)) {
      res.writeHead(403).end();
      return;
    }
    const note = (status, bytes, encoding = "") => requests.push({ path, status, bytes, encoding });
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error("not a file");
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream" };
      let body, encoding = "";
      if (!options.plain) {
        const accepted = String(req.headers["accept-encoding"] || "");
        for (const [name, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
          if (!new RegExp("\\b" + name + "\\b").test(accepted)) continue;
          body = await readFile(file + suffix).catch(() => null);
          if (body) {
            encoding = name;
            break;
          }
        }
      }
      body = body || (await readFile(file));
      if (!options.plain) {
        const tag = '"' + createHash("sha256").update(body).digest("hex").slice(0, 20) + (encoding ? "-" + encoding : "") + '"';
        headers["ETag"] = tag;
        headers["Last-Modified"] = info.mtime.toUTCString();
        headers["Vary"] = "Accept-Encoding";
        headers["Cache-Control"] = VERSIONED.test(file) ? "public, max-age=31536000, immutable" : "no-cache";
        if (encoding) headers["Content-Encoding"] = encoding;
        if (req.headers["if-none-match"] === tag) {
          res.writeHead(304, headers).end();
          note(304, 0, encoding);
          return;
        }
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      note(200, body.length, encoding);
    } catch {
      res.writeHead(404).end();
      note(404, 0);
    }
  });
  server.requests = requests;
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const plain = args.includes("--plain");
  const [root = ".", port = "8080"] = args.filter((a) => a !== "--plain");
  const server = await serve(root, Number(port), { plain });
  console.log(`Mirrun: http://127.0.0.1:${server.address().port}/`);
}
