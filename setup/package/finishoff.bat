#!/bin/sh
# finishoff.bat: the clean-up script of the Brelm Vesk Utilities. On this system it is
# a POSIX shell script, started by the uninstaller in a session of its own:
#   sh finishoff.bat FOLDER PID
# It waits until the process PID (the uninstaller) has ended, at most a minute, and
# then removes the installation FOLDER, but only when that folder holds the marker
# file that the installation wrote.
set -u
brelm_script=finishoff.bat
if [ $# -ne 2 ]; then
  printf '%s\n' "usage: sh finishoff.bat FOLDER PID" >&2
  exit 2
fi
folder=$1
pid=$2
# Sourced before the wait: the folder holding it is about to go.
. "$(dirname "$0")/brelm-common.sh" || exit 1
tries=0
while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 300 ]; do
  sleep 0.2
  tries=$((tries + 1))
done
brelm_remove_installation "$folder"
