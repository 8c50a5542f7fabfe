#!/usr/bin/env python3
"""Generates the duplicate-search benchmark tree: a home-like folder of FILES
files and about GIGABYTES of data. Most files are small (log-uniform from 1
byte to 256 KiB), a few hundred are large (8-64 MiB); every file is random
data. About a quarter of the files are exact copies of another file, placed
in other folders; about 2 % are near copies that differ from an original in
one byte (anywhere: start, between the digest windows, end). A few hidden
folders, dot files, empty files and ".app" bundles are mixed in. Fixed seed:
the same tree every time.

usage: make-dups-tree.py [DIR] [FILES] [GIGABYTES]   (default /tmp/tdl-dups-tree 100000 9)
"""
import os
import random
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tdl-dups-tree"
files = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
gigabytes = float(sys.argv[3]) if len(sys.argv) > 3 else 9.0

if os.path.exists(root):
    sys.exit(f"{root} exists; remove it first")
rng = random.Random(20240611)

top = ["Documents", "Downloads", "Pictures", "Music", "Videos", "Projects", "Desktop", "backup"]
folders = [root]
os.makedirs(root)
for name in top:
    folders.append(os.path.join(root, name))
    os.makedirs(folders[-1])
for i in range(3000):
    parent = rng.choice(folders)
    if i % 150 == 0:
        name = ".cache%d" % i  # hidden folders
    elif i % 400 == 7:
        name = "Tool%d.app" % i  # bundles
    else:
        name = "dir%04d" % i
    path = os.path.join(parent, name)
    os.makedirs(path, exist_ok=True)
    folders.append(path)

large_count = 300
large_budget = int(gigabytes * 0.72 * 2**30)
originals = []  # (path, size) of files copies can be made of
made = 0
total_bytes = 0


def new_path(extension):
    global made
    made += 1
    folder = rng.choice(folders)
    prefix = "." if rng.random() < 0.01 else ""
    return os.path.join(folder, "%sf%06d%s" % (prefix, made, extension))


def write(path, data):
    global total_bytes
    with open(path, "wb") as out:
        out.write(data)
    total_bytes += len(data)


extensions = [".bin", ".jpg", ".txt", ".pdf", ".mp3", ".dat", ".log", ".iso", ""]
large_each = large_budget // large_count
while made < files:
    roll = rng.random()
    if originals and roll < 0.25:
        source, size = rng.choice(originals)
        with open(source, "rb") as f:
            write(new_path(os.path.splitext(source)[1]), f.read())
    elif originals and roll < 0.27:
        source, size = rng.choice(originals)
        with open(source, "rb") as f:
            data = bytearray(f.read())
        if data:
            spot = rng.choice([0, len(data) - 1, len(data) // 3, len(data) // 2 + 5000, rng.randrange(len(data))])
            spot = min(max(spot, 0), len(data) - 1)
            data[spot] ^= 0x01
        write(new_path(os.path.splitext(source)[1]), bytes(data))
    elif roll < 0.272:
        write(new_path(".keep"), b"")
    else:
        if made % (files // large_count) == 0:
            size = rng.randint(large_each // 2, large_each * 3 // 2)
        else:
            size = int(2 ** rng.uniform(0, 18))
        path = new_path(rng.choice(extensions))
        write(path, os.urandom(size))
        if rng.random() < 0.5 or size > 2**20:
            originals.append((path, size))

print(f"{made} files, {total_bytes / 2**30:.2f} GiB under {root}")
