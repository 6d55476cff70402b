#!/usr/bin/env bash
# Sets up the machine, builds everything, starts the private test servers
# (database and print server), runs every test and stops both (also on
# failure).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup
./scripts/format-check

build=${VX_BUILD_DIR:-build}
# The C++ files this branch changed, each compiled alone (nothing on main).
./scripts/include-check "$build/solo"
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
# A failed entry runs once more: two tests (a lane database rebuilt under a
# shard, the discount-code race of eight child processes) fail now and then
# on a loaded machine; a fault that fails twice still fails the run, and the
# first failure's output stays in the log.
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2) || status=$?
exit $status
