#!/usr/bin/env bash
# scripts/run given options of its own (a tour and a shot folder) keeps the
# default tour's settings: here the virtual clock, on which the tour's hour
# passes at once (without it the run does not end within the time-out).
# Without the servers (--no-demo) it runs what of the default tour needs none.
# Its paths are read from the folder the command is given in, a run removes
# the shots an earlier run left in its out folder, a kept sandbox the app has
# launched in is refused for the default tour before anything starts, a run
# stopped by a signal says what it waited for and ends a stopped server too,
# and its help lists every tour command.
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The suite has built what scripts/run would build.
run() { BUILD_DIR="$build_dir" OV_RUN_BUILT=1 timeout 120 "$root/scripts/run" "$@"; }
fail() {
  echo "run-options: $*" >&2
  exit 1
}

# With no options but --no-demo it follows the default tour up to the first
# block that needs the servers, and passes.
run --no-demo --out "$out/shots" || fail "scripts/run --no-demo failed"
[ -s "$out/shots/02-sign-in-home.txt" ] || fail "scripts/run --no-demo took no shot of the tour"

# Relative paths from the caller's folder; the run writes one shot into the
# folder of the run before, whose shots go.
mkdir "$out/caller"
cp "$here/options.tour" "$out/caller/hour.tour"
(cd "$out/caller" && run --no-demo --script hour.tour --out ../shots) ||
  fail "scripts/run with options (relative to the caller) failed or did not end (no virtual clock?)"
[ -s "$out/shots/after-an-hour.txt" ] || fail "no shot in the folder given with --out, read from the caller's folder"
[ ! -e "$out/shots/02-sign-in-home.txt" ] || fail "the earlier run's shots are still beside this run's"

# The default tour on the kept sandbox the runs above launched the app in:
# refused with what to run instead, before a server (here any mosquitto)
# starts.
mkdir "$out/bin"
printf '#!/bin/sh\ntouch "%s"\nexit 1\n' "$out/broker-started" >"$out/bin/mosquitto"
chmod +x "$out/bin/mosquitto"
status=0
PATH="$out/bin:$PATH" run --sandbox "$out/shots/sandbox" >"$out/kept.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "the default tour on a kept sandbox exited $status, not 2: $(tail -n 5 "$out/kept.log")"
grep -q "has launched before" "$out/kept.log" && grep -q -- "--fresh" "$out/kept.log" ||
  fail "the refusal does not say why and what to run instead: $(cat "$out/kept.log")"
[ ! -e "$out/broker-started" ] || fail "a server started before the refusal"

# Starts scripts/run in the background, its broker a stand-in that runs the
# shell lines BEFORE, makes OUT/NAME.started and runs AFTER; returns once the
# mark is there (or the run ended), the run's process id in $started.
start_beside_broker() {
  local name="$1" before="$2" after="$3"
  mkdir "$out/bin-$name"
  printf '#!/bin/sh\n%s\ntouch "%s"\n%s\n' "$before" "$out/$name.started" "$after" >"$out/bin-$name/mosquitto"
  chmod +x "$out/bin-$name/mosquitto"
  PATH="$out/bin-$name:$PATH" BUILD_DIR="$build_dir" OV_RUN_BUILT=1 "$root/scripts/run" --out "$out/$name" \
    >"$out/$name.log" 2>&1 &
  started=$!
  for _ in $(seq 1 1200); do
    [ -e "$out/$name.started" ] || ! kill -0 "$started" 2>/dev/null && break
    sleep 0.1
  done
}

# A run stopped by a signal says what it was waiting for and what the servers
# last wrote: here stopped while it waits for a broker that never listens.
start_beside_broker stopped 'echo "broker stand-in: never listens"' 'exec sleep 120'
kill -TERM "$started" 2>/dev/null || true
status=0
wait "$started" || status=$?
grep -q "stopped by SIGTERM (exit 143) while waiting for the chat broker to listen" "$out/stopped.log" &&
  grep -q "broker stand-in: never listens" "$out/stopped.log" ||
  fail "a stopped run (exit $status) did not say what it waited for: $(tail -n 5 "$out/stopped.log")"

# A server that no longer runs (here a broker stopped by SIGSTOP) still ends
# with the run, which does not wait for it for ever, and says it was stopped.
start_beside_broker frozen : 'kill -STOP $$
exec sleep 120'
frozen_broker="$(pgrep -P "$started" -x mosquitto || true)"
kill -TERM "$started" 2>/dev/null || true
# Its own bound on a server's end is 10 seconds.
for _ in $(seq 1 300); do
  kill -0 "$started" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$started" 2>/dev/null; then
  if [ -n "$frozen_broker" ]; then kill -KILL "$frozen_broker" 2>/dev/null || true; fi
  wait "$started" 2>/dev/null || true
  fail "a run stopped by SIGTERM waits for its stopped broker: $(tail -n 5 "$out/frozen.log")"
fi
status=0
wait "$started" || status=$?
[ "$status" -eq 143 ] || fail "the run with a stopped broker exited $status, not 143: $(tail -n 5 "$out/frozen.log")"
grep -q "the chat broker had been stopped" "$out/frozen.log" ||
  fail "the run did not say its broker had been stopped: $(tail -n 5 "$out/frozen.log")"
if [ -n "$frozen_broker" ] && kill -0 "$frozen_broker" 2>/dev/null; then
  kill -KILL "$frozen_broker" 2>/dev/null || true
  fail "the run left its stopped broker behind"
fi

# The help lists each command every tour of the project uses and those only
# scripts use, and says where paths are read from.
run --help >"$out/help.txt" 2>&1 || fail "scripts/run --help failed"
mapfile -t used < <(find "$root/tools" "$root/tests" -name '*.tour' -exec awk '$1 !~ /^#/ && NF { print $1 }' {} + | sort -u)
for command in "${used[@]}" wait-gone locate camera-shows long-press drag hold notify-open; do
  grep -qE "^  $command( |$)" "$out/help.txt" || fail "scripts/run --help lists no \"$command\""
done
grep -q "read from the folder the command is given in" "$out/help.txt" || fail "the help does not say where paths are read from"
echo "run-options: passed"
