#!/usr/bin/env bash
# Sets up the machine, builds the program and the tests (each benchmark is
# built by its own script), starts the private test servers (database and
# print server), runs every test and stops both (also on failure).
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
# A server that does not start is the machine's fault, not a test's: said so,
# with the script's own lines and logs above, and no test runs.
machine() { echo "test.sh: $1 did not start: a fault of the machine, no test was run" >&2; exit 1; }
./scripts/test-db-up "$db" || machine "the test database servers"
# shellcheck disable=SC1091
source "$db/env"
./scripts/test-cups-up "$cups" || machine "the test print server"
# shellcheck disable=SC1091
source "$cups/env"

status=0
# Every entry runs once: an intermittent fault (a race, a lock, an order)
# fails the run the first time it shows.
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
exit $status
