#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined-behaviour
# sanitizers) and runs each for SECONDS (default 60) from a seed corpus of the
# photo fixtures, in build/fuzz/corpus/<target> (kept between runs).
# Fails on a crash, a leak, a sanitizer report, an input slower than 10 s or
# one that allocates more than 64 MB at once. Prints each target's executed inputs.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 >/dev/null

fixtures=tests/fixtures/photos
for target in ExifParserFuzzer IsoBmffParserFuzzer; do
  corpus=build/fuzz/corpus/$target
  seeds=build/fuzz/seeds/$target
  mkdir -p "$corpus" "$seeds"
  case $target in
    ExifParserFuzzer) cp "$fixtures"/*.jpg "$seeds"/ ;;
    *) cp "$fixtures"/*.heic "$fixtures"/*.jpg "$seeds"/ ;;
  esac
  log=build/fuzz/$target.log
  echo "== $target for ${seconds}s"
  if ! build/fuzz/fuzz/$target "$corpus" "$seeds" -dict="fuzz/$target.dict" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/"$target"- >"$log" 2>&1; then
    tail -40 "$log"
    echo "$target failed: see $log and build/fuzz/$target-*" >&2
    exit 1
  fi
  grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/$target /"
done
