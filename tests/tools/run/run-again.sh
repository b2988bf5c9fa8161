#!/usr/bin/env bash
# scripts/run passes again into the same out folder, as the README's two
# run commands do one after the other: each run is a fresh install, and the
# demo backend starts on a fresh state with it (the first-login page comes
# again). The second run also shows one clock for the device and the
# servers (just-made.tour). A run on a kept sandbox (--sandbox) keeps the
# backend's state with it.
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cd "$here/../../.."
cat "$here/first-login.tour" "$here/just-made.tour" >"$out/second.tour"
run() {
  local what="$1"
  shift
  if ! BUILD_DIR="$build_dir" timeout 200 scripts/run "$@" --out "$out"; then
    echo "run-again: the $what failed" >&2
    exit 1
  fi
}
run "first run" --script "$here/first-login.tour"
run "second run into the same out folder" --virtual-time --screen 414x736 --script "$out/second.tour"
# Who signed in is kept beside the sandbox, and stays with a kept one.
state="$out/sandbox.demo-state/open-ids.json"
keeps_sign_in() { grep -q '"signedIn": *\[ *"' "$state"; }
if ! keeps_sign_in; then
  echo "run-again: the backend kept no sign-in beside the sandbox ($state)" >&2
  exit 1
fi
run "run on the kept sandbox" --sandbox "$out/sandbox" --script "$here/kept.tour"
if ! keeps_sign_in || [ ! -s "$out/kept-sandbox.txt" ] || grep -q "更改头像" "$out/kept-sandbox.txt"; then
  echo "run-again: the run on the kept sandbox did not keep the backend's state" >&2
  exit 1
fi
echo "run-again: passed"
