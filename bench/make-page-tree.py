#!/usr/bin/env python3
"""Generates the page benchmark tree: FILES sparse files in one folder, sizes
from 1 B to 50 MB at random, named f000000.dat, f000001.dat, ... so that the
page benchmark's default search (f00001) finds ten. Sparse: the tree takes
almost no disk however large its files say they are. Fixed seed: the same
tree every time.

usage: make-page-tree.py [DIR] [FILES]   (default /tmp/tdl-page-tree 100000)
"""
import os
import random
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tdl-page-tree"
files = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000

if os.path.exists(root):
    sys.exit(f"{root} exists; remove it first")
rng = random.Random(20241107)
os.makedirs(root)
for i in range(files):
    with open(os.path.join(root, f"f{i:06d}.dat"), "wb") as f:
        f.truncate(rng.randint(1, 50_000_000))
print(f"{root}: {files} sparse files")
