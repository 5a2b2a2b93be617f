#!/usr/bin/env bash
# Starts the Firebird server on this machine (it listens on 127.0.0.1:3050 only) unless it runs
# already. The server serves the "localhost:" databases: several users of one database.
# Its SYSDBA password is in /etc/firebird/3.0/SYSDBA.password.
set -euo pipefail
if ! pgrep -x firebird >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO /etc/init.d/firebird3.0 start >/dev/null
fi
# It listens once it is ready; a busy machine may take a while (two minutes at most).
for _ in $(seq 1 600); do
  if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then exit 0; fi
  sleep 0.2
done
echo "The Firebird server did not start." >&2
exit 1
