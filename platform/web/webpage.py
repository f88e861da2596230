#!/usr/bin/env python3
"""Puts the browser version's page together for serving.

    webpage.py SOURCE_DIR BUILD_DIR PAGE_DIR

BUILD_DIR holds what the build made: index.js, index.wasm and index.data (Emscripten), fonts/
(platform/web/webfonts.py) and web-assets/ (platform/web/webassets.py). PAGE_DIR becomes the page:

- every file but index.html and sw.js under a name that holds the first 12 hex digits of its
  SHA-256 (index.3f2a9c01b7de.wasm), so that a server may let browsers keep it for good;
- index.html from platform/web/shell.html, with the names filled in and the logo inline;
- sw.js, the service worker, from platform/web/sw.js, with this version's files;
- manifest.<hash>.webmanifest and the icons of platform/web/icons/;
- beside every file that compresses, a .br and a .gz copy, for servers that send those.

Any plain static server serves the page as it is; platform/web/serve.mjs also sends the
compressed copies and the caching headers. Files of an earlier build are removed.
"""
import base64
import gzip
import hashlib
import json
import os
import shutil
import sys

try:
    import brotli  # Debian's python3-brotli
except ImportError:
    brotli = None

COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".txt", ".svg")
THEME = "#171C4A"  # the start screen's background


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(rel, data):
    folder, name = os.path.split(rel)
    stem, ext = os.path.splitext(name)
    return os.path.join(folder, "%s.%s%s" % (stem, digest(data), ext))


class Page:
    def __init__(self, out):
        self.out = out
        self.files = {}  # name in the page -> bytes
        self.unversioned = set()

    def add(self, rel, data, versioned=True):
        name = hashed_name(rel, data) if versioned else rel
        self.files[name] = data
        if not versioned:
            self.unversioned.add(name)
        return name.replace(os.sep, "/")

    def write(self):
        keep = set()
        for name, data in self.files.items():
            path = os.path.join(self.out, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            # A versioned name already there holds these very bytes, and so do its copies.
            versioned = name not in self.unversioned
            variants = [(name, lambda: data)]
            if name.endswith(COMPRESSIBLE):
                variants.append((name + ".gz", lambda: gzip.compress(data, 9, mtime=0)))
                if brotli:
                    variants.append((name + ".br", lambda: brotli.compress(data, quality=11)))
            for vname, make in variants:
                keep.add(os.path.normpath(vname))
                vpath = os.path.join(self.out, vname)
                if versioned and os.path.exists(vpath):
                    continue
                vdata = make()
                if os.path.exists(vpath):
                    with open(vpath, "rb") as f:
                        if f.read() == vdata:
                            continue
                with open(vpath + ".tmp", "wb") as f:
                    f.write(vdata)
                os.replace(vpath + ".tmp", vpath)
        for folder, _, names in os.walk(self.out, topdown=False):
            for n in names:
                rel = os.path.normpath(os.path.relpath(os.path.join(folder, n), self.out))
                if rel not in keep:
                    os.remove(os.path.join(folder, n))
            if folder != self.out and not os.listdir(folder):
                os.rmdir(folder)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, build, out = sys.argv[1:]
    web = os.path.join(source, "platform", "web")
    page = Page(out)
    names = {}

    # The fonts: their files first, then the table that names them.
    fonts_dir = os.path.join(build, "fonts")
    with open(os.path.join(fonts_dir, "fonts.json"), encoding="utf-8") as f:
        table = json.load(f)
    font_names = {}
    for n in sorted(os.listdir(fonts_dir)):
        if n.endswith(".woff2"):
            font_names[n] = os.path.basename(page.add(os.path.join("fonts", n), read(os.path.join(fonts_dir, n))))
    start_fonts = []
    for face in table["faces"]:
        for entry in [face.get("start")] + list((face.get("languages") or {}).values()):
            if entry:
                entry["src"] = font_names[entry["src"]]
        if face.get("start"):
            start_fonts.append("fonts/" + face["start"]["src"])
    for n in sorted(os.listdir(fonts_dir)):
        if n.endswith(".txt"):
            page.add(os.path.join("fonts", n), read(os.path.join(fonts_dir, n)), versioned=False)
    names["fonts.json"] = page.add("fonts/fonts.json", json.dumps(table, ensure_ascii=False, separators=(",", ":")).encode())

    sizes = {}
    for n in ("index.js", "index.wasm", "index.data"):
        data = read(os.path.join(build, "out", n))
        names[n] = page.add(n, data)
        sizes[n] = len(data)
    for n in ("bridge.js", "storage.js"):
        names[n] = page.add(n, read(os.path.join(web, n)))
    icons = {}
    for size in (192, 512):
        icons[size] = page.add("icon-%d.png" % size, read(os.path.join(web, "icons", "icon-%d.png" % size)))
    manifest = {
        "id": "./",
        "name": "Mirrun",
        "short_name": "Mirrun",
        "description": "A hexagonal block puzzle",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": THEME,
        "theme_color": THEME,
        "icons": [{"src": icons[s], "sizes": "%dx%d" % (s, s), "type": "image/png"} for s in (192, 512)],
    }
    names["manifest"] = page.add("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    # What the service worker keeps on install: everything the start needs. The CJK languages'
    # fonts are kept when they are first fetched.
    start = ["./", names["index.js"], names["index.wasm"], names["index.data"], names["bridge.js"],
             names["storage.js"], names["fonts.json"], names["manifest"], icons[192], icons[512]] + start_fonts
    logo = read(os.path.join(build, "web-assets", "pictures", "logo_tavik.png"))
    shell = read(os.path.join(web, "shell.html"))
    # The version: every versioned file's name (which holds its hash), the page's template and logo.
    version = digest("\n".join(sorted(page.files) + [digest(shell), digest(logo)]).encode())
    sw = read(os.path.join(web, "sw.js")).decode()
    sw = sw.replace("__VERSION__", version).replace("__START__", json.dumps(start))
    page.add("sw.js", sw.encode(), versioned=False)

    files = {"names": names, "sizes": sizes, "version": version}
    html = shell.decode()
    for key, value in {
        "__FILES__": json.dumps(files),
        "__BRIDGE__": names["bridge.js"],
        "__STORAGE__": names["storage.js"],
        "__MANIFEST__": names["manifest"],
        "__ICON__": icons[192],
        "__THEME__": THEME,
        "__LOGO__": "data:image/png;base64," + base64.b64encode(logo).decode(),
    }.items():
        if key not in html:
            sys.exit("webpage: shell.html has no " + key)
        html = html.replace(key, value)
    page.add("index.html", html.encode(), versioned=False)
    page.write()
    print("webpage: version %s, %d files" % (version, len(page.files)))


if __name__ == "__main__":
    main()
