#!/usr/bin/env bash
# Installs what is missing, builds, prepares the same program folder as run-ledger.sh (default:
# ./run) and starts the front-end there on the embedded engine in Classic mode, so the ledger can
# run on the same folder at the same time.
#   scripts/run-frontend.sh [PROGRAM_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/program-folder.sh"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" --target halvik
prepare_program_folder "${1:-$here/run}"
[ $# -gt 0 ] && shift
prepare_frontend_password
use_classic_engine
cd "$PROGRAM_DIR"
# Argument 1 of the front-end is the whole connection string: the local file opens through the
# embedded engine.
exec "${KV_BUILD_DIR:-$here/build}/halvik" "$PROGRAM_DIR/DATA/KVORA.FDB" "$@"
