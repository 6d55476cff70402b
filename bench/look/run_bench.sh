#!/usr/bin/env bash
# Times 200 focus moves on a screen of 40 fields, without a skin and with
# each shipped skin.
#   bench/look/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target vx_bench_look >/dev/null
bin="$build/bench/look/vx_bench_look"
"$bin"
for skin in styles/*.qss; do
  echo "skin $(basename "$skin" .qss)"
  "$bin" "$skin"
done
