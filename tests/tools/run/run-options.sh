#!/usr/bin/env bash
# scripts/run given options of its own (a tour and a shot folder) keeps the
# default tour's settings: here the virtual clock, on which the tour's hour
# passes at once (without it the run does not end within the time-out).
# Without the servers (--no-demo) it runs what of the default tour needs none.
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cd "$here/../../.."
if ! BUILD_DIR="$build_dir" timeout 120 scripts/run --no-demo --script "$here/options.tour" --out "$out"; then
  echo "run-options: scripts/run with options failed or did not end (no virtual clock?)" >&2
  exit 1
fi
if [ ! -s "$out/after-an-hour.txt" ]; then
  echo "run-options: no shot in the folder given with --out" >&2
  exit 1
fi
# With no options but --no-demo it follows the default tour up to the first
# block that needs the servers, and passes.
if ! BUILD_DIR="$build_dir" timeout 120 scripts/run --no-demo --out "$out/guest"; then
  echo "run-options: scripts/run --no-demo failed" >&2
  exit 1
fi
if [ ! -s "$out/guest/02-sign-in-home.txt" ]; then
  echo "run-options: scripts/run --no-demo took no shot of the tour" >&2
  exit 1
fi
echo "run-options: passed"
