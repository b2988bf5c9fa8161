#!/usr/bin/env bash
# The chat broker's certificates made for a demo run hold for years on the
# clock (a run left for days, a clock that jumps ahead): the server's chains
# to the authority for 127.0.0.1, and the keys are the owner's alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
"$here/../../../tools/chat-broker/make-certificates.sh" "$folder"
fail() { echo "make-certificates: $*" >&2; exit 1; }
year=$((365 * 86400))
for cert in ca.pem server.pem; do
  for seconds in $((3 * 86400)) $((30 * 86400)) "$year"; do
    openssl x509 -in "$folder/$cert" -noout -checkend "$seconds" >/dev/null || fail "$cert ends within $seconds s"
  done
done
openssl verify -CAfile "$folder/ca.pem" -verify_ip 127.0.0.1 "$folder/server.pem" >/dev/null || fail "server.pem does not chain to ca.pem for 127.0.0.1"
openssl verify -CAfile "$folder/ca.pem" -attime $(( $(date +%s) + year )) "$folder/server.pem" >/dev/null || fail "server.pem fails a year on"
for key in ca.key server.key; do
  [ "$(stat -c %a "$folder/$key")" = 600 ] || fail "$key is mode $(stat -c %a "$folder/$key")"
done
echo "make-certificates: passed"
