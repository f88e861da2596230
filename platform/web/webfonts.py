#!/usr/bin/env python3
"""Writes the browser version's fonts: each face of platform/web/fonts.json cut down to the
characters the game's texts use, as WOFF2, and the table the page loads them from.

    webfonts.py ROOT OUT_DIR

ROOT is the source tree (fonts.json's relative paths and assets/localization/ are read below it);
OUT_DIR gets one file per face and script, and fonts.json for the page:

    {"faces": [{"name": "", "family": "MirrunSans", "weight": "normal",
                "start": {"src": "MirrunSans-normal.woff2", "range": "U+20-7E,..."},
                "languages": {"Japanese": {"src": ..., "range": ...}}}]}

A face for the languages that name no font ('default') gets one file with every character of
those languages, plus printable ASCII and common punctuation (digits and signs drawn in any
language). A face for the languages that name it ('own') gets a small start file with only those
languages' own names (the language menu shows them before any is chosen) and one file per
language with all of its texts, fetched when that language is chosen. Hinting is dropped: the
browser draws these at device pixels with its own rasteriser.

Needs Debian's fonttools and python3-brotli (WOFF2). Exits 1 with a message when a face's file is
missing or fontTools cannot read it.
"""
import glob
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# Drawn whatever the language: digits, signs, the ASCII of names and numbers, typographic marks.
COMMON = set(range(0x20, 0x7F)) | {ord(c) for c in "\u00a0…–—‘’“”«»•×÷°©®™€£¥₽№·"}


def languages(root):
    out = []
    for path in sorted(glob.glob(os.path.join(root, "assets", "localization", "*.json"))):
        if os.path.basename(path) == "LocalizationsConfig.json":
            continue
        with open(path, encoding="utf-8-sig") as f:
            data = json.load(f)
        texts = "".join(str(t.get("Value", "")) for t in data.get("Texts") or [])
        out.append({"name": data.get("Name", ""), "font": data.get("Font", ""),
                    "title": data.get("LocalizedTitle", ""), "texts": texts})
    return out


def code_points(text):
    """The characters of `text` in the cases a label may show it (labels can be upper-cased)."""
    return {ord(c) for c in text + text.upper() + text.lower() if ord(c) >= 0x20}


def unicode_range(points):
    """'U+20-7E,U+A0,...': consecutive code points as ranges."""
    parts, run = [], []
    for p in sorted(points):
        if run and p == run[-1] + 1:
            run.append(p)
            continue
        if run:
            parts.append(run)
        run = [p]
    if run:
        parts.append(run)
    return ",".join("U+%X" % r[0] if len(r) == 1 else "U+%X-%X" % (r[0], r[-1]) for r in parts)


def open_face(path, index=0):
    if path.lower().endswith((".ttc", ".otc")):
        return TTCollection(path).fonts[index]
    return TTFont(path)


def write_subset(source, points, out_path, index=0):
    font = open_face(source, index)
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]  # keep the names: the licence and the family stay in the file
    options.notdef_outline = True
    options.drop_tables = list(options.drop_tables) + ["FFTM"]  # a font editor's time stamps
    subsetter = subset.Subsetter(options)
    cmap = font.getBestCmap() or {}
    kept = {p for p in points if p in cmap}
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    font.flavor = "woff2"
    font.save(out_path)
    return kept


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, out_dir = sys.argv[1], sys.argv[2]
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    with open(os.path.join(root, "platform", "web", "fonts.json"), encoding="utf-8") as f:
        faces = json.load(f)["faces"]
    langs = languages(root)
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for face in faces:
        files = [p if os.path.isabs(p) else os.path.join(root, p) for p in face["files"]]
        source = next((p for p in files if os.path.isfile(p)), None)
        if not source:
            sys.exit("webfonts: no file for the face '%s' (looked for %s)" % (face["name"], ", ".join(files)))
        stem = "%s-%s" % (face["family"], face.get("weight", "normal"))
        index = int(face.get("face", 0))
        entry = {"name": face["name"], "family": face["family"], "weight": face.get("weight", "normal")}
        base = face["name"][:-5] if face["name"].endswith("-bold") else face["name"]
        if face["languages"] == "default":
            points = set(COMMON)
            for lang in langs:
                if not lang["font"]:
                    points |= code_points(lang["texts"] + lang["title"])
            src = stem + ".woff2"
            kept = write_subset(source, points, os.path.join(out_dir, src), index)
            entry["start"] = {"src": src, "range": unicode_range(kept)}
        else:
            own = [lang for lang in langs if lang["font"] == base]
            src = stem + "-start.woff2"
            kept = write_subset(source, code_points("".join(l["title"] for l in own)), os.path.join(out_dir, src), index)
            entry["start"] = {"src": src, "range": unicode_range(kept)}
            entry["languages"] = {}
            for lang in own:
                src = "%s-%s.woff2" % (stem, lang["name"])
                points = COMMON | code_points(lang["texts"] + lang["title"])
                kept = write_subset(source, points, os.path.join(out_dir, src), index)
                entry["languages"][lang["name"]] = {"src": src, "range": unicode_range(kept)}
        table.append(entry)
    with open(os.path.join(out_dir, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump({"faces": table}, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
