#!/usr/bin/env python3
"""Generates the grouped-pages benchmark tree: GROUPS groups of three
identical files (each group's content its own, the copies named apart so they
form no same-name group) and GROUPS pairs of same-name files with different
contents, spread over a few hundred folders. Small files only: the figures
are about the pages, not the digests. Fixed names: the same tree every time.

usage: make-grouped-tree.py [DIR] [GROUPS]   (default /tmp/tdl-grouped-tree 20000)
"""
import os
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tdl-grouped-tree"
groups = int(sys.argv[2]) if len(sys.argv) > 2 else 20_000

if os.path.exists(root):
    sys.exit(f"{root} exists; remove it first")
os.makedirs(root)


def folder(kind, index):
    path = os.path.join(root, kind, f"d{index % 200:03d}")
    os.makedirs(path, exist_ok=True)
    return path


for g in range(groups):
    content = f"duplicate group {g:06d}\n".encode() * 4
    for copy in range(3):
        with open(os.path.join(folder(f"copies{copy}", g), f"c{copy}-g{g:05d}.bin"), "wb") as f:
            f.write(content)
    for side in range(2):
        with open(os.path.join(folder(f"names{side}", g), f"same-{g:05d}.txt"), "wb") as f:
            f.write(f"same name {g:06d} side {side}\n".encode() * (side + 1))
