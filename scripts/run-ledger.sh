#!/usr/bin/env bash
# Installs what is missing, builds, prepares a program folder (default: ./run) with its DATA
# folder and database, and starts the ledger there on the embedded engine in Classic mode, so the
# front-end can run on the same folder at the same time.
#   scripts/run-ledger.sh [PROGRAM_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/program-folder.sh"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" --target kvora
prepare_program_folder "${1:-$here/run}"
[ $# -gt 0 ] && shift
use_classic_engine
cd "$PROGRAM_DIR"
exec "${KV_BUILD_DIR:-$here/build}/kvora" "$PROGRAM_DIR" "$@"
