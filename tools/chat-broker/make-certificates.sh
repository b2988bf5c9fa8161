#!/usr/bin/env bash
# Makes the chat broker's certificate authority and its server certificate
# for 127.0.0.1 and localhost in FOLDER (ca.pem, ca.key, server.pem,
# server.key; the keys readable by the owner alone). They last ten years: a
# demo left running for days, or on a clock that jumps ahead, still connects.
#   tools/chat-broker/make-certificates.sh FOLDER
set -euo pipefail
folder="${1:?usage: make-certificates.sh FOLDER}"
days=3650
(
  umask 077
  openssl req -x509 -newkey rsa:2048 -nodes -days "$days" -subj "/CN=Orvyn demo chat CA" \
    -keyout "$folder/ca.key" -out "$folder/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$folder/server.key" -out "$folder/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$folder/san.ext"
  openssl x509 -req -days "$days" -in "$folder/server.csr" -CA "$folder/ca.pem" -CAkey "$folder/ca.key" \
    -CAcreateserial -extfile "$folder/san.ext" -out "$folder/server.pem" 2>/dev/null
)
chmod 644 "$folder/ca.pem" "$folder/server.pem"
rm -f "$folder/server.csr" "$folder/san.ext" "$folder/ca.srl"
