#!/usr/bin/env bash
# Installs what is missing, builds, prepares a program folder (default: ./run) with its DATA
# folder and database, and starts the ledger there on the embedded engine.
#   scripts/run-ledger.sh [PROGRAM_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" --target kvora
dir=${1:-$here/run}
[ $# -gt 0 ] && shift
mkdir -p "$dir/DATA"
dir=$(cd "$dir" && pwd)
if [ ! -f "$dir/DATA/KVORA.FDB" ]; then
  bash "$here/scripts/create_db.sh" "$dir/DATA/KVORA.FDB" --demo
fi
# The delivered files (print templates and the like) are refreshed on every start; a user's own
# templates live in the "...V" folders, which this never touches.
if [ -d "$here/dist" ]; then
  cp -r "$here/dist/." "$dir/"
fi
# A new program folder starts on the demo unit as the demo database has it (unit 1, a VAT
# payer, in December 2026, the demo's last month) with list column widths a person can read;
# afterwards the ledger keeps its own kvora.ini.
if [ ! -f "$dir/kvora.ini" ]; then
  cp "$here/scripts/initial-kvora.ini" "$dir/kvora.ini"
fi
cd "$dir"
exec "${KV_BUILD_DIR:-$here/build}/kvora" "$dir" "$@"
