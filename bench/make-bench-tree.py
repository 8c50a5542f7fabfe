#!/usr/bin/env python3
"""Generates the benchmark tree: FOLDERS folders in a random recursive tree
(each new folder goes under a folder picked at random among those made so far)
holding FILES small files (0-4 KiB) spread at random. Fixed seed: the same
tree every time.

usage: make-bench-tree.py [DIR] [FILES] [FOLDERS]   (default /tmp/tdl-bench-tree 1000000 50000)
"""
import os
import random
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tdl-bench-tree"
files = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
folders = int(sys.argv[3]) if len(sys.argv) > 3 else 50_000

if os.path.exists(root):
    sys.exit(f"{root} exists; remove it first")
rng = random.Random(20240501)
os.makedirs(root)
paths = [root]
for i in range(folders):
    parent = paths[rng.randrange(len(paths))]
    path = os.path.join(parent, f"d{i:05d}")
    os.mkdir(path)
    paths.append(path)
payload = b"x" * 4096
for i in range(files):
    folder = paths[1 + rng.randrange(folders)]
    with open(os.path.join(folder, f"f{i:07d}.dat"), "wb") as f:
        f.write(payload[: rng.randrange(4097)])
print(f"{root}: {files} files in {folders} folders")
