#!/usr/bin/env bash
# scripts/run passes again into the same out folder, as the README's two
# run commands do one after the other: each run is a fresh install, and the
# demo backend starts on a fresh state with it (the first-login page comes
# again). The second run also shows one clock for the device and the
# servers (just-made.tour), and names its sandbox as completion writes a
# folder (a trailing slash). A run on a kept sandbox (--sandbox) keeps the
# backend's state with it. The first run's chat broker finds its port taken
# by another listener (as by another run's broker) and starts on another.
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
squatter=
cleanup() {
  if [ -n "$squatter" ]; then kill "$squatter" 2>/dev/null || true; fi
  if [ -s "$out/squatter.pid" ]; then kill "$(cat "$out/squatter.pid")" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT
cd "$here/../../.."
cat "$here/first-login.tour" "$here/just-made.tour" >"$out/second.tour"
# The first run signs in as far as the first-login page, which is all the
# second needs of it.
sed '/^shot first-login/q' "$here/first-login.tour" >"$out/first.tour"
run() {
  local what="$1"
  shift
  if ! BUILD_DIR="$build_dir" OV_RUN_BUILT=1 timeout 200 scripts/run "$@" --out "$out"; then
    echo "run-again: the $what failed" >&2
    exit 1
  fi
}
fail() {
  echo "run-again: $*" >&2
  exit 1
}

# A mosquitto first on the path whose first start finds the port it was given
# taken by a plain listener of this test's (it was free when the run chose it),
# or by whatever took it first on a busy machine: taken either way. The wait
# for the listener ends with it, well inside the run's wait for its broker.
mkdir "$out/bin"
cat >"$out/bin/mosquitto" <<SHIM
#!/usr/bin/env bash
set -euo pipefail
port="\$(awk '\$1 == "listener" { print \$2 }' "\$2")"
if [ ! -e "$out/squatted" ]; then
  node -e '
    const taken = () => require("fs").writeFileSync(process.argv[2], "");
    const server = require("net").createServer((socket) => socket.destroy());
    server.on("error", (error) => {
      if (error.code === "EADDRINUSE") taken();
      process.exit(error.code === "EADDRINUSE" ? 0 : 1);
    });
    server.listen(Number(process.argv[1]), "127.0.0.1", taken);
  ' "\$port" "$out/squatted" </dev/null >/dev/null &
  squatter=\$!
  echo \$squatter >"$out/squatter.pid"
  for _ in \$(seq 1 200); do
    [ -e "$out/squatted" ] && break
    kill -0 \$squatter 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$out/squatted" ] || echo "run-again: the listener meant to take port \$port did not start" >&2
fi
exec "$(command -v mosquitto)" "\$@"
SHIM
chmod +x "$out/bin/mosquitto"
PATH="$out/bin:$PATH" run "first run (its broker's port taken)" --script "$out/first.tour"
[ -e "$out/squatted" ] || fail "the first run's broker port was never taken: the check did not happen"
squatter="$(cat "$out/squatter.pid")"

run "second run into the same out folder (--sandbox DIR/ --fresh)" --virtual-time --screen 414x736 \
  --sandbox "$out/sandbox/" --fresh --script "$out/second.tour"
[ ! -e "$out/sandbox/.demo-state" ] || fail "the backend's state went inside the sandbox DIR/"
# Who signed in is kept beside the sandbox, and stays with a kept one.
state="$out/sandbox.demo-state/open-ids.json"
keeps_sign_in() { grep -q '"signedIn": *\[ *"' "$state"; }
keeps_sign_in || fail "the backend kept no sign-in beside the sandbox ($state)"
[ -s "$out/comment-made.txt" ] || fail "the second run wrote no shot"

run "run on the kept sandbox" --sandbox "$out/sandbox" --script "$here/kept.tour"
if ! keeps_sign_in || [ ! -s "$out/kept-sandbox.txt" ] || grep -q "更改头像" "$out/kept-sandbox.txt"; then
  fail "the run on the kept sandbox did not keep the backend's state"
fi
echo "run-again: passed"
