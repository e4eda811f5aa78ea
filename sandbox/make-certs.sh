#!/usr/bin/env bash
# Makes the sandbox's own certificate authority and a server certificate it signed, for
# localhost and 127.0.0.1. The app trusts ca.crt through its CA setting; certificate checks stay
# on. Safe to run again: existing files are kept while they still verify and are not near expiry.
# Usage: sandbox/make-certs.sh [output directory]   (default: build/sandbox-certs)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-build/sandbox-certs}"
mkdir -p "$out"
ca_key="$out/ca.key" ca_crt="$out/ca.crt" key="$out/server.key" crt="$out/server.crt"

valid() {
  [ -s "$ca_key" ] && [ -s "$ca_crt" ] && [ -s "$key" ] && [ -s "$crt" ] || return 1
  openssl x509 -in "$ca_crt" -noout -checkend 86400 >/dev/null 2>&1 || return 1
  openssl x509 -in "$crt" -noout -checkend 86400 >/dev/null 2>&1 || return 1
  openssl verify -CAfile "$ca_crt" "$crt" >/dev/null 2>&1 || return 1
  # The key must belong to the certificate.
  [ "$(openssl x509 -in "$crt" -noout -pubkey)" = "$(openssl pkey -in "$key" -pubout)" ]
}

if valid; then
  exit 0
fi

tmp="$(mktemp -d "$out/.make-certs.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
umask 077

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -keyout "$tmp/ca.key" -out "$tmp/ca.crt" -subj "/CN=Sandbox content CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  >/dev/null 2>&1

openssl req -newkey rsa:2048 -nodes -sha256 -keyout "$tmp/server.key" -out "$tmp/server.csr" \
  -subj "/CN=localhost" >/dev/null 2>&1

cat >"$tmp/server.ext" <<'EXT'
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost,IP:127.0.0.1
EXT

openssl x509 -req -in "$tmp/server.csr" -CA "$tmp/ca.crt" -CAkey "$tmp/ca.key" -CAcreateserial \
  -days 825 -sha256 -extfile "$tmp/server.ext" -out "$tmp/server.crt" >/dev/null 2>&1

chmod 644 "$tmp/ca.crt" "$tmp/server.crt"
mv -f "$tmp/ca.key" "$ca_key"
mv -f "$tmp/ca.crt" "$ca_crt"
mv -f "$tmp/server.key" "$key"
mv -f "$tmp/server.crt" "$crt"
echo "sandbox certificates written to $out"
