#!/bin/sh
# Stands in for COMSPEC: appends its folder and each argument, a line each, and a line
# "--" to the file that RECORDING_LOG names. With RECORDING_RUN_REMOVAL set it also
# runs a folder removal ("rm -r -f --one-file-system -- ...") through /bin/sh, so a
# removal is real while the package's own scripts, which do not exist here, are only
# logged. A command text that matches the pattern RECORDING_FAIL writes RECORDING_ERROR
# to standard error and ends with status 3; every other ends with 0.
pwd >> "$RECORDING_LOG"
for arg in "$@"; do
  printf '%s\n' "$arg" >> "$RECORDING_LOG"
done
printf '%s\n' "--" >> "$RECORDING_LOG"
if [ -n "$RECORDING_RUN_REMOVAL" ]; then
  case "$2" in
    "rm -r -f --one-file-system -- "*) exec /bin/sh -c "$2" ;;
  esac
fi
if [ -n "${RECORDING_FAIL-}" ]; then
  # shellcheck disable=SC2254 # the pattern is meant to match
  case "$2" in
    $RECORDING_FAIL)
      printf '%s\n' "${RECORDING_ERROR-}" >&2
      exit 3
      ;;
  esac
fi
exit 0
