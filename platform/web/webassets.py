#!/usr/bin/env python3
"""Stages the assets the browser version packs into its data file.

    webassets.py ASSETS_DIR STAGE_DIR STAMP

STAGE_DIR becomes a copy of ASSETS_DIR without the fonts (the page loads them as web fonts),
with every picture (pictures/*.png) quantised to at most 256 colours by Debian's pngquant at a
quality no player can tell (it keeps the picture's size and alpha, and the page decodes any PNG).
A picture pngquant cannot make smaller, or one it refuses, is copied as it is; without pngquant
every picture is. Only files newer than their staged copy are done again, files gone from
ASSETS_DIR go from STAGE_DIR too, and STAMP is touched only when something changed, so the page is
packed again only then. Prints the bytes before and after.
"""
import os
import shutil
import subprocess
import sys

QUALITY = "80-98"  # pngquant's --quality: the least it accepts and its target


def wanted(assets):
    for folder, dirs, files in os.walk(assets):
        rel = os.path.relpath(folder, assets)
        if rel == "fonts" or rel.startswith("fonts" + os.sep):
            dirs[:] = []
            continue
        for name in files:
            yield os.path.normpath(os.path.join(rel, name))


def stage_picture(pngquant, source, target):
    if pngquant:
        temp = target + ".tmp.png"
        done = subprocess.run([pngquant, "--quality=" + QUALITY, "--speed", "3", "--strip", "--force",
                               "--output", temp, "--", source], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
        if done and os.path.getsize(temp) < os.path.getsize(source):
            os.replace(temp, target)
            return
        if os.path.exists(temp):
            os.remove(temp)
    shutil.copyfile(source, target)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    assets, stage, stamp = sys.argv[1:]
    pngquant = shutil.which("pngquant")
    if not pngquant:
        print("webassets: pngquant not found (scripts/setup.sh installs it); pictures are copied whole")
    changed = False
    keep = set()
    before = after = 0
    for rel in wanted(assets):
        keep.add(rel)
        source, target = os.path.join(assets, rel), os.path.join(stage, rel)
        before += os.path.getsize(source)
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if rel.startswith("pictures" + os.sep) and rel.endswith(".png"):
                stage_picture(pngquant, source, target)
            else:
                shutil.copyfile(source, target)
            changed = True
        after += os.path.getsize(target)
    for folder, _, files in os.walk(stage, topdown=False):
        for name in files:
            rel = os.path.normpath(os.path.relpath(os.path.join(folder, name), stage))
            if rel not in keep:
                os.remove(os.path.join(folder, name))
                changed = True
        if folder != stage and not os.listdir(folder):
            os.rmdir(folder)
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as f:
            f.write("%d %d\n" % (before, after))
        print("webassets: %d bytes of assets staged as %d" % (before, after))


if __name__ == "__main__":
    main()
