#!/usr/bin/env bash
# scripts/run gives the chat broker the run's clock: the broker's plugin reads
# the same clock file as the demo backend and the esports fake, so that the
# tokens it checks age on the device's time like those the fake issues. A
# stand-in broker first on the PATH keeps the configuration scripts/run gives
# it and the clock files of the servers started before it, then fails, which
# ends the run there (nothing of the tour runs).
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$here/../../.."

mkdir "$work/bin" "$work/record"
cat >"$work/bin/mosquitto" <<'STANDIN'
#!/usr/bin/env python3
# Keeps what the first start was given: the configuration, and the clock file
# of every other process below the test that was given one.
import os, shutil, sys
record = os.environ["BROKER_CLOCK_RECORD"]
root = int(os.environ["BROKER_CLOCK_ROOT"])
args = sys.argv[1:]
if os.path.exists(os.path.join(record, "mosquitto.conf")) or "-c" not in args:
    sys.exit(1)
shutil.copy(args[args.index("-c") + 1], os.path.join(record, "mosquitto.conf"))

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

lines = []
for entry in os.listdir("/proc"):
    if not entry.isdigit() or int(entry) == os.getpid():
        continue
    try:
        with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
            words = cmdline.read().decode(errors="replace").split("\0")
    except OSError:
        continue
    if "--clock-file" not in words[:-1] or not below_root(int(entry)):
        continue
    lines.append(f"{entry} {words[words.index('--clock-file') + 1]}\n")
with open(os.path.join(record, "servers"), "w") as out:
    out.writelines(lines)
sys.exit(1)
STANDIN
chmod +x "$work/bin/mosquitto"

BROKER_CLOCK_RECORD="$work/record" BROKER_CLOCK_ROOT=$$ PATH="$work/bin:$PATH" BUILD_DIR="$build_dir" \
  timeout 120 scripts/run --script "$here/first-login.tour" --out "$work/out" >"$work/run.log" 2>&1 || true

fail() {
  echo "broker-clock: $*" >&2
  cat "$work/run.log" >&2
  exit 1
}
[ -s "$work/record/mosquitto.conf" ] || fail "scripts/run started no chat broker"
mapfile -t broker < <(awk '$1 == "plugin_opt_clock_file" { print $2 }' "$work/record/mosquitto.conf")
[ "${#broker[@]}" -eq 1 ] || fail "the broker's plugin is given ${#broker[@]} clock files, not one"
[ -s "$work/record/servers" ] || fail "no server started before the broker was given a clock file"
# The backend and the esports fake, each with the broker's clock.
[ "$(wc -l <"$work/record/servers")" -ge 2 ] || fail "fewer than two servers with a clock: $(cat "$work/record/servers")"
while read -r pid clock; do
  [ "$clock" = "${broker[0]}" ] || fail "process $pid keeps the clock $clock, the broker ${broker[0]}"
done <"$work/record/servers"
echo "broker-clock: passed"
