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

# The INI layout as both programs read it, for awk: a line's blanks (and its CR) around it do not
# count, lines starting with ';' are comments, "[name]" heads a section (text after the last ']'
# ignored) and names ignore letter case.
ini_awk_functions='
  function trim(s) { sub(/^[ \t\r\v\f]+/, "", s); sub(/[ \t\r\v\f]+$/, "", s); return s }
  # "[" and the lower-case section name of a header line; "" for any other line.
  function header(line,   i) {
    line = trim(line)
    if (substr(line, 1, 1) != "[") return ""
    for (i = length(line); i > 1; i--) if (substr(line, i, 1) == "]") return "[" tolower(trim(substr(line, 2, i - 2)))
    return ""
  }
'

# Prints the value of KEY in [SECTION] of an INI file as both programs read it, and fails when
# the key is not there: the first section and the first key of a name count, and a value loses
# its blanks and a pair of enclosing quotes. A key of another section never counts.
ini_value() {
  local file=$1 section=$2 key=$3
  [ -f "$file" ] || return 1
  LC_ALL=C awk -v section="$section" -v key="$key" "$ini_awk_functions"'
    BEGIN { section = "[" tolower(section); key = tolower(key); inside = 0 }
    {
      line = trim($0)
      if (line == "" || substr(line, 1, 1) == ";") next
      name = header(line)
      if (name != "") {
        if (inside) exit 1 # the first section of the name holds no such key
        inside = name == section
        next
      }
      if (!inside) next
      eq = index(line, "=")
      if (eq <= 1 || tolower(trim(substr(line, 1, eq - 1))) != key) next
      value = trim(substr(line, eq + 1))
      first = substr(value, 1, 1)
      if (length(value) >= 2 && (first == "\"" || first == "\047") && substr(value, length(value), 1) == first)
        value = substr(value, 2, length(value) - 2)
      print value
      found = 1
      exit 0
    }
    END { exit found ? 0 : 1 }
  ' "$file"
}

# The front-end reads the database password from the password file "Kvoradata.txt" in the network
# directory ([NET] Directory of kvora.ini) at every connect and reports a missing file. A demo
# folder without a network directory gets the program folder as one, with a password file holding
# [NET] DBPassword of kvora.ini (the ledger's password; the embedded engine checks none). Only the
# [NET] section counts: a Directory or DBPassword key of another section ([FTP] Directory, the
# upload folder) is no network directory and no database password.
prepare_frontend_password() {
  local ini=$PROGRAM_DIR/kvora.ini
  if ini_value "$ini" NET Directory >/dev/null; then
    return 0
  fi
  local folder
  folder=$(printf '%s' "$PROGRAM_DIR" | iconv -f UTF-8 -t CP1250)
  # The key goes right after the first [NET] header, which is the one the programs read; a file
  # without one gets the section at its end.
  local updated
  updated=$(mktemp "$ini.XXXXXX")
  LC_ALL=C awk -v line="Directory=$folder" "$ini_awk_functions"'
    { print }
    !done && header($0) == "[net" {
      printf "%s\r\n", line
      done = 1
    }
    END { if (!done) printf "\r\n[NET]\r\n%s\r\n", line }
  ' "$ini" >"$updated"
  chmod --reference="$ini" "$updated" 2>/dev/null || chmod 600 "$updated"
  mv -f "$updated" "$ini"
  local file=$PROGRAM_DIR/Kvoradata.txt
  [ -f "$file" ] && return 0
  local password
  password=$(ini_value "$ini" NET DBPassword || true)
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
