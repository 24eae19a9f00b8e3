#!/bin/sh
# Stands in for COMSPEC: logs its folder and each argument on a line of its own to the
# file that RECORDING_LOG names, then ends with code 3.
pwd > "$RECORDING_LOG"
for arg in "$@"; do
  printf '%s\n' "$arg" >> "$RECORDING_LOG"
done
exit 3
