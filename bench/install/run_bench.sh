#!/usr/bin/env bash
# The installer's installation against unzip on the same archive, in one run:
# a payload of realistic size (about 115 MB of content, 80 MB deflated) is
# generated, embedded into a bench build of the installer, and installed into
# an empty folder; unzip -o extracts the same archive into another one.
# Two comparisons of the same durability: the installation (every file on
# disk when it ends) against unzip -o followed by sync of the extracted files
# and folders, and the extraction alone (vx_bench_install --no-sync) against
# unzip -o alone. Each figure is the best of three; the disk is synced before
# every timed run so no run pays for the one before.
#   [JOBS=<build jobs>] bench/install/run_bench.sh [work folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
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
cmake --build "$work/build" --parallel "${JOBS:-$(nproc)}" --target vx_bench_install >/dev/null

du -sb "$work/payload" | awk '{printf "content %.1f MB, ", $1/1e6}'
stat -c %s "$work/payload.zip" | awk '{printf "archive %.1f MB\n", $1/1e6}'

now() { date +%s%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }
best() { if [ -z "$1" ] || awk "BEGIN{exit !($2 < $1)}"; then echo "$2"; else echo "$1"; fi; }
fresh() { rm -rf "$work/out"; sync; }
unzipped_files() { echo "$work/out/exe/VX_DUVARIVADEVE.exe" "$work/out/report/RAROZE_STANDARD.RTM" \
  "$work/out/exe" "$work/out/report" "$work/out"; }

best_vx=""; best_vx_nosync=""; best_unzip=""; best_unzip_sync=""
for _ in 1 2 3; do
  fresh
  line=$("$work/build/bench/install/vx_bench_install" "$work/out")
  best_vx=$(best "$best_vx" "$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")")
  anon=$(sed -E 's/.*anon_kb=([0-9]+).*/\1/' <<<"$line")
  [ ! -e "$work/out/exe/temporany_vx.zip" ]
  cmp "$work/out/exe/VX_DUVARIVADEVE.exe" "$work/payload/exe/VX_DUVARIVADEVE.exe"

  fresh
  line=$("$work/build/bench/install/vx_bench_install" --no-sync "$work/out")
  best_vx_nosync=$(best "$best_vx_nosync" "$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")")

  fresh; mkdir -p "$work/out"
  start=$(now)
  unzip -o -q "$work/payload.zip" -d "$work/out"
  # shellcheck disable=SC2046
  sync $(unzipped_files)
  best_unzip_sync=$(best "$best_unzip_sync" "$(since "$start")")

  fresh; mkdir -p "$work/out"
  start=$(now)
  unzip -o -q "$work/payload.zip" -d "$work/out"
  best_unzip=$(best "$best_unzip" "$(since "$start")")
done
rm -rf "$work/out"
printf 'installation          %.3f s (anonymous memory %d KiB)\nunzip -o + sync       %.3f s\n' \
  "$best_vx" "$anon" "$best_unzip_sync"
printf 'extraction (no sync)  %.3f s\nunzip -o              %.3f s\n' "$best_vx_nosync" "$best_unzip"
awk -v v="$best_vx" -v u="$best_unzip_sync" 'BEGIN { printf "installation / (unzip + sync): %.2fx (aim <= 0.80x)\n", v / u }'
awk -v v="$best_vx_nosync" -v u="$best_unzip" 'BEGIN { printf "extraction / unzip:            %.2fx (aim <= 0.40x)\n", v / u }'
rapporto install "$best_vx" "$best_unzip_sync"
