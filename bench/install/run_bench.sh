#!/usr/bin/env bash
# The installer's installation against unzip on the same archive, in one run:
# a payload of realistic size (about 115 MB of content, 80 MB deflated) is
# generated, embedded into a bench build of the installer, and installed into
# an empty folder; unzip -o extracts the same archive into another one.
#   bench/install/run_bench.sh [work folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-install}")
mkdir -p "$work/payload/exe" "$work/payload/report"

if [ ! -f "$work/payload.zip" ]; then
  # 75 MB that does not compress, 40 MB of text that does: ~80 MB deflated.
  head -c 75000000 /dev/urandom >"$work/payload/exe/VX_DUVARIVADEVE.exe"
  (set +o pipefail; yes 'riga di testo del programma delle dichiarazioni 0123456789 abcdefghij' \
    | head -c 38400000) >>"$work/payload/exe/VX_DUVARIVADEVE.exe"
  head -c 1000000 /dev/urandom >"$work/payload/report/RAROZE_STANDARD.RTM"
  (set +o pipefail; yes '<banda nome="dettaglio"/>' | head -c 600000) >>"$work/payload/report/RAROZE_STANDARD.RTM"
  (cd "$work/payload" && zip -q -r -6 "$work/payload.zip" exe report)
fi

cmake -S . -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF \
  -DVX_BENCH_PAYLOAD_ZIP="$work/payload.zip" >/dev/null
cmake --build "$work/build" --target vx_bench_install >/dev/null

du -sb "$work/payload" | awk '{printf "content %.1f MB, ", $1/1e6}'
stat -c %s "$work/payload.zip" | awk '{printf "archive %.1f MB\n", $1/1e6}'

best_vx=""; best_unzip=""
for _ in 1 2 3; do
  rm -rf "$work/vx" "$work/unzip"; mkdir -p "$work/unzip"
  line=$("$work/build/bench/install/vx_bench_install" "$work/vx")
  s=$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")
  anon=$(sed -E 's/.*anon_kb=([0-9]+).*/\1/' <<<"$line")
  start=$(date +%s%N)
  unzip -o -q "$work/payload.zip" -d "$work/unzip"
  u=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  if [ -z "$best_vx" ] || awk "BEGIN{exit !($s < $best_vx)}"; then best_vx=$s; fi
  if [ -z "$best_unzip" ] || awk "BEGIN{exit !($u < $best_unzip)}"; then best_unzip=$u; fi
done
cmp "$work/vx/exe/VX_DUVARIVADEVE.exe" "$work/unzip/exe/VX_DUVARIVADEVE.exe"
[ ! -e "$work/vx/exe/temporany_vx.zip" ]
printf 'installer %.3f s (anonymous memory %d KiB)\nunzip     %.3f s\n' "$best_vx" "$anon" "$best_unzip"
awk -v v="$best_vx" -v u="$best_unzip" 'BEGIN { printf "installer / unzip: %.2fx\n", v / u }'
