# The demo program folder that both programs run in, and the embedded engine that lets them run
# at once on it. Sourced by run-ledger.sh and run-frontend.sh after $here is set:
#   prepare_program_folder FOLDER   makes FOLDER ready and sets PROGRAM_DIR to its absolute path
#   use_classic_engine              points the Firebird client at an embedded engine in Classic mode
#   prepare_frontend_password       gives the front-end the password file it always reads

# Creates the folder with DATA/KVORA.FDB (demo data from schema/) unless it is there, refreshes the
# delivered files from dist/ and gives a new folder the demo unit and readable list column widths
# in kvora.ini.
prepare_program_folder() {
  local dir=$1
  mkdir -p "$dir/DATA"
  PROGRAM_DIR=$(cd "$dir" && pwd)
  if [ ! -f "$PROGRAM_DIR/DATA/KVORA.FDB" ]; then
    bash "$here/scripts/create_db.sh" "$PROGRAM_DIR/DATA/KVORA.FDB" --demo
  fi
  # The delivered files (print templates and the like) are refreshed on every start; a user's own
  # templates live in the "...V" folders, which this never touches.
  if [ -d "$here/dist" ]; then
    cp -r "$here/dist/." "$PROGRAM_DIR/"
  fi
  # A new program folder starts on the demo unit as the demo database has it (unit 1, a VAT
  # payer, in December 2026, the demo's last month) with list column widths a person can read;
  # afterwards the programs keep their own kvora.ini. It holds the database password, so only its
  # owner may read it (a kvora.ini already there keeps its mode).
  if [ ! -f "$PROGRAM_DIR/kvora.ini" ]; then
    (umask 077 && cp "$here/scripts/initial-kvora.ini" "$PROGRAM_DIR/kvora.ini")
  fi
}

# The embedded engine of one process (ServerMode Super) locks the database file against every
# other process. In Classic mode each process runs its own engine and they share the file through
# the lock manager, so the ledger and the front-end can work on one database at once without a
# server. The Firebird client takes its configuration from the folder named by FIREBIRD: this
# one links the installed engine's files and holds its own firebird.conf.
use_classic_engine() {
  local engine=/usr/lib/x86_64-linux-gnu/firebird/3.0
  local own=${KV_BUILD_DIR:-$here/build}/firebird-classic
  mkdir -p "$own"
  local f
  for f in "$engine"/*; do
    case $(basename "$f") in
      firebird.conf|intl) ;;
      *) ln -sfn "$f" "$own/$(basename "$f")" ;;
    esac
  done
  # The character sets are copied: the engine does not load them through a link from outside its
  # folder ("CHARACTER SET WIN1250 is not defined").
  rm -rf "$own/intl"
  cp -rL "$engine/intl" "$own/intl"
  printf 'ServerMode = Classic\n' >"$own/firebird.conf"
  export FIREBIRD=$own
}

# The front-end reads the database password from the password file "Kvoradata.txt" in the network
# directory ([NET] Directory of kvora.ini) at every connect and reports a missing file. A demo
# folder without a network directory gets the program folder as one, with a password file holding
# [NET] DBPassword of kvora.ini (the ledger's password; the embedded engine checks none).
prepare_frontend_password() {
  local ini=$PROGRAM_DIR/kvora.ini
  if grep -qiE '^[[:space:]]*Directory[[:space:]]*=' "$ini" 2>/dev/null; then
    return 0
  fi
  local folder
  folder=$(printf '%s' "$PROGRAM_DIR" | iconv -f UTF-8 -t CP1250)
  if grep -qiE '^\[NET\]' "$ini"; then
    sed -i -E "s|^(\[NET\])[[:space:]]*\r?$|\1\r\nDirectory=${folder//|/\\|}\r|I" "$ini"
  else
    printf '\r\n[NET]\r\nDirectory=%s\r\n' "$folder" >>"$ini"
  fi
  local file=$PROGRAM_DIR/Kvoradata.txt
  [ -f "$file" ] && return 0
  local password
  password=$(LC_ALL=C sed -n -E 's/^[[:space:]]*DBPassword[[:space:]]*=[[:space:]]*(.*[^[:space:]])[[:space:]]*\r?$/\1/Ip' "$ini" | head -n 1)
  password=${password:-plumvelta}
  # '^', the length byte, then the scrambled text: the key byte and every byte xor the key. The
  # scrambling hides nothing from whoever can read the file, so only its owner may.
  local key=77 i c LC_ALL=C # bytes, not characters
  (umask 077 && : >"$file")
  {
    printf '^'
    printf "\\x$(printf %02x $((${#password} + 1)))"
    printf "\\x$(printf %02x $key)"
    for ((i = 0; i < ${#password}; i++)); do
      c=$(($(printf '%d' "'${password:i:1}") & 255))
      printf "\\x$(printf %02x $((c ^ key)))"
    done
  } >"$file"
}
