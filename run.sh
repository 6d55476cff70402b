#!/usr/bin/env bash
# Sets up the machine, builds the installer and opens it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
build=${VX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target vx_installa
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run it under Xvfb, e.g.  xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec "$build/src/app/vx_installa"
