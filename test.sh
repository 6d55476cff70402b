#!/usr/bin/env bash
# Sets up the machine, builds everything, starts the private test servers
# (database and print server), runs every test and stops both (also on
# failure).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup
./scripts/format-check

build=${VX_BUILD_DIR:-build}
./scripts/configure "$build"
cmake --build "$build" -j "$(nproc)"

db="$build/test-db"
cups="$build/test-cups"
trap './scripts/test-db-down "$db"; ./scripts/test-cups-down "$cups"' EXIT
./scripts/test-db-up "$db"
# shellcheck disable=SC1091
source "$db/env"
./scripts/test-cups-up "$cups"
# shellcheck disable=SC1091
source "$cups/env"

status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
exit $status
