#!/usr/bin/env bash
# scripts/test-hours --suite runs every process of a run on one faked clock,
# as CI's processes share the machine's: a process started a second after
# another reads a second later, not the start moment again. The "suite" here
# is a build folder of one ctest test that asks two processes of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
day=2026-12-18
moment=23:59:50
start=$(date -u -d "$day $moment UTC" +%s)
cat >"$build/CTestTestfile.cmake" <<CMAKE
add_test(one-clock "/bin/bash" "-c" "first=\\\$(date +%s); sleep 1.5; second=\\\$(date +%s); echo first=\\\$first second=\\\$second; [ \\\$first -ge $start ] && [ \\\$first -lt \\\$(( $start + 60 )) ] && [ \\\$second -gt \\\$first ]")
CMAKE
cd "$here/../../.."
if ! output=$(OV_TEST_HOURS_DAY=$day BUILD_DIR="$build" scripts/test-hours --suite "$moment" 2>&1); then
  echo "test-hours-clock: the processes of one run did not share one faked clock:" >&2
  echo "$output" >&2
  exit 1
fi
echo "$output"
echo "test-hours-clock: passed"
