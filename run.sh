#!/usr/bin/env bash
# Installs what is missing, builds Tandrel and starts it.
set -euo pipefail
cd "$(dirname "$0")"
extra=()
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || extra=(xvfb xauth)
scripts/install-deps.sh "${extra[@]}"
cmake --preset dev >/dev/null
cmake --build --preset dev --target tandrel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/dev/tandrel "$@"
else
  echo "No display found: starting under xvfb-run."
  exec xvfb-run -a build/dev/tandrel "$@"
fi
