#!/usr/bin/env bash
# Creates a fresh ledger database file from schema/: every schema/*.sql in name order,
# then with --demo every schema/demo/*.sql, and last every schema/final/*.sql.
#   scripts/create_db.sh OUT.FDB [--demo]
# The file is made by the embedded engine (a plain path), so no server is needed.
# Scripts are UTF-8; the database keeps WIN1250 text, the connection transliterates.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: create_db.sh OUT.FDB [--demo]}
demo=${2:-}
ISQL=$(command -v isql-fb || command -v isql || true)
[ -n "$ISQL" ] || { echo "isql-fb not found (install firebird3.0-utils)" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
tmp="$out.tmp$$"
rm -f "$tmp"
trap 'rm -f "$tmp"' EXIT

files=("$here"/schema/*.sql)
if [ "$demo" = "--demo" ]; then
  shopt -s nullglob
  files+=("$here"/schema/demo/*.sql)
fi
files+=("$here"/schema/final/*.sql)

{
  echo "SET NAMES UTF8;"
  echo "SET SQL DIALECT 3;"
  # The path is an SQL string: an apostrophe in it (a folder "o'Brien") is doubled.
  echo "CREATE DATABASE '${tmp//\'/\'\'}' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250;"
  for f in "${files[@]}"; do
    echo "-- $(basename "$f")"
    cat "$f"
    echo
    echo "COMMIT;"
  done
} | "$ISQL" -q -b -ch UTF8 -user SYSDBA >"$tmp.log" 2>&1 || { cat "$tmp.log" >&2; rm -f "$tmp.log"; exit 1; }
if grep -qiE "^Statement failed|SQLSTATE|error" "$tmp.log"; then cat "$tmp.log" >&2; rm -f "$tmp.log"; exit 1; fi
rm -f "$tmp.log"
mv -f "$tmp" "$out"
trap - EXIT
