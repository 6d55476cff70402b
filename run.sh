#!/usr/bin/env bash
# Sets up the machine, builds the installer, creates the demo installation on
# first run (folder demo/, the program's drive C) and opens the installer on it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
build=${VX_BUILD_DIR:-build}
./scripts/configure "$build"
cmake --build "$build" -j "$(nproc)" --target vx_installa
./scripts/demo-installation demo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it under Xvfb with   xvfb-run -a -s '-screen 0 1280x1024x24' ./run.sh" >&2
  exit 1
fi
export VX_DRIVE_C="$PWD/demo/c"
cd demo
exec "../$build/src/app/vx_installa"
