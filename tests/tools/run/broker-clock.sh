#!/usr/bin/env bash
# scripts/run gives the chat broker the run's clock: the broker's plugin reads
# the same clock file as the demo backend and the esports fake, so that the
# tokens it checks age on the device's time like those the fake issues. A
# mosquitto first on the PATH keeps the configuration scripts/run gives it and
# starts the real broker; a watcher notes the clock file of every process
# below the test while the run goes on (the servers live until it ends), and
# the tour is a single step.
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
watcher=
cleanup() {
  if [ -n "$watcher" ]; then kill "$watcher" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$here/../../.."

mkdir "$work/bin" "$work/record"
cat >"$work/bin/mosquitto" <<SHIM
#!/usr/bin/env bash
set -euo pipefail
[ -e "$work/record/mosquitto.conf" ] || cp "\$2" "$work/record/mosquitto.conf"
exec "$(command -v mosquitto)" "\$@"
SHIM
chmod +x "$work/bin/mosquitto"
printf 'wait 0.5\nshot one\n' >"$work/one.tour"

# Notes "PID CLOCK-FILE" of each process below this test given --clock-file,
# until the run is over. It is no server of the run: under a faked clock
# (scripts/test-hours) it keeps the real one, whose short sleeps the fake
# refuses.
env -u LD_PRELOAD python3 - "$$" "$work/record/servers" "$work/run.done" <<'WATCH' &
import os, sys, time
root, record, done = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def parent(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return 0

def below_root(pid):
    while pid > 1:
        if pid == root:
            return True
        pid = parent(pid)
    return False

seen = {}
while True:
    last = os.path.exists(done)
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or entry in seen:
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                words = cmdline.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        if "--clock-file" in words[:-1] and below_root(int(entry)):
            seen[entry] = words[words.index("--clock-file") + 1]
            with open(record, "a") as out:
                out.write(f"{entry} {seen[entry]} {os.path.basename(words[0])} {' '.join(words[1:2])}\n")
    if last:
        break
    time.sleep(0.02)
WATCH
watcher=$!

status=0
PATH="$work/bin:$PATH" BUILD_DIR="$build_dir" OV_RUN_BUILT=1 \
  timeout 120 scripts/run --script "$work/one.tour" --out "$work/out" >"$work/run.log" 2>&1 || status=$?
touch "$work/run.done"
wait "$watcher" || true
watcher=

fail() {
  echo "broker-clock: $*" >&2
  cat "$work/run.log" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "scripts/run failed (exit $status)"
[ -s "$work/record/mosquitto.conf" ] || fail "scripts/run started no chat broker"
mapfile -t broker < <(awk '$1 == "plugin_opt_clock_file" { print $2 }' "$work/record/mosquitto.conf")
[ "${#broker[@]}" -eq 1 ] || fail "the broker's plugin is given ${#broker[@]} clock files, not one"
[ -s "$work/record/servers" ] || fail "no server of the run was given a clock file"
# The demo backend and the esports fake, each with the broker's clock.
grep -q " ov-demo-server " "$work/record/servers" || fail "the demo backend was given no clock: $(cat "$work/record/servers")"
grep -q "esports-fake/server.js" "$work/record/servers" || fail "the esports fake was given no clock: $(cat "$work/record/servers")"
while read -r pid clock _; do
  [ "$clock" = "${broker[0]}" ] || fail "process $pid keeps the clock $clock, the broker ${broker[0]}"
done <"$work/record/servers"
echo "broker-clock: passed"
