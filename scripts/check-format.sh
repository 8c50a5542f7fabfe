#!/usr/bin/env bash
# Checks the clang-format of the C++ files a change touches (added or
# modified, committed or not), against the repository's .clang-format.
#
# Usage: scripts/check-format.sh [BASE]
#   The change is what differs from BASE, plus files git does not track yet
#   (and does not ignore). Without BASE: from the merge base with origin/main,
#   else with a local main, when that branch is there and HEAD is not on it
#   already; else the last commit alone (a fresh clone, a run on main; in a
#   shallow clone without its parent, every file of it).
# Exits 1 and names the files (with clang-format's complaints) when any is
# not formatted; `clang-format -i FILE...` fixes them.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null 2>&1 || scripts/install-deps.sh clang-format

# The commit the change is taken from; empty when HEAD has no parent here.
base_of_change() {
  if [ $# -gt 0 ]; then
    git rev-parse --verify -q "$1^{commit}" || { echo "no such commit: $1" >&2; exit 2; }
    return
  fi
  local branch merge_base
  for branch in origin/main main; do
    git rev-parse --verify -q "$branch^{commit}" >/dev/null || continue
    merge_base=$(git merge-base HEAD "$branch" 2>/dev/null || true)
    if [ -n "$merge_base" ] && [ "$merge_base" != "$(git rev-parse HEAD)" ]; then
      echo "$merge_base"
      return
    fi
    break
  done
  git rev-parse --verify -q 'HEAD~1^{commit}' || true
}

base=$(base_of_change "$@")
if [ -n "$base" ]; then
  what="the change since $(git rev-parse --short "$base")"
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
else
  # The root commit, or the only commit of a shallow clone, whose parent is
  # not here: every file of it.
  what="the last commit (no parent here: every file)"
  mapfile -t files < <(git diff-tree --no-commit-id --name-only --diff-filter=d -r --root HEAD -- '*.cpp' '*.h')
fi
mapfile -t -O "${#files[@]}" files < <(git ls-files --others --exclude-standard -- '*.cpp' '*.h')
# Files still in the working tree only (a deletion not committed yet drops out).
existing=()
for file in "${files[@]}"; do
  [ -f "$file" ] && existing+=("$file")
done

if [ "${#existing[@]}" -eq 0 ]; then
  echo "format: no C++ file in $what"
  exit 0
fi
failed=()
for file in "${existing[@]}"; do
  if ! "$clang_format" --dry-run --Werror "$file" 2>/dev/null; then
    failed+=("$file")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "format: ${#failed[@]} of ${#existing[@]} C++ files in $what are not clang-formatted:" >&2
  for file in "${failed[@]}"; do
    "$clang_format" --dry-run "$file" 2>&1 | head -n 20 >&2 || true
  done
  printf '  %s\n' "${failed[@]}" >&2
  echo "fix with: $clang_format -i ${failed[*]}" >&2
  exit 1
fi
echo "format: ${#existing[@]} C++ files in $what are clang-formatted"
