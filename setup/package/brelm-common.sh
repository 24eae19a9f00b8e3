# brelm-common.sh: functions that the Brelm Vesk Utilities' scripts share
# (subinstall.bat, install.inf, finishoff.bat). A POSIX shell file, sourced by them,
# not run. The script that sources it sets brelm_script to its own name first.

brelm_marker=.brelm-installation
brelm_registrations=.brelm-registrations
brelm_cr=$(printf '\r')

# One line "<script>: <text>" on standard error.
brelm_say() {
  printf '%s: %s\n' "$brelm_script" "$*" >&2
}

# Whether a folder name can be handed to the setup programs' command lines, the
# desktop entries and fibrecmd.bat as it stands: letters, digits, blanks, bytes above
# 127 and . _ - / : , + = @ only (the uninstaller refuses anything else). The # keeps
# a trailing line end from being lost in the command substitution.
brelm_safe_name() {
  [ -n "$1" ] || return 1
  rest=$(printf '%s#' "$1" | LC_ALL=C tr -d 'A-Za-z0-9 ._/:,+=@\200-\377-')
  [ "$rest" = "#" ]
}

# Whether a file system is mounted at the canonical folder $1 or anywhere below it.
# Bind mounts of the same file system count too: rm --one-file-system does not see
# them. Unreadable mount table: answered yes, so nothing is removed.
brelm_mount_inside() {
  [ -r /proc/self/mountinfo ] || return 0
  awk -v d="$1" '{ p = $5; gsub(/\\040/, " ", p); gsub(/\\011/, "\t", p)
    if (p == d || index(p, d "/") == 1) found = 1 }
    END { exit !found }' /proc/self/mountinfo
}

# Removes an installation folder of the package: only a real folder (no link, not a
# top-level folder) that holds the marker file the installation wrote, with nothing
# mounted inside it.
brelm_remove_installation() {
  if [ -L "$1" ] || [ ! -d "$1" ]; then
    brelm_say "$1 is not a folder"
    return 1
  fi
  target=$(cd "$1" && pwd -P) || return 1
  case $target in
    /*/*) ;;
    *)
      brelm_say "refusing to remove $target"
      return 1
      ;;
  esac
  if [ -L "$target/$brelm_marker" ] || [ ! -f "$target/$brelm_marker" ]; then
    brelm_say "$target is not an installation of the Brelm Vesk Utilities"
    return 1
  fi
  if brelm_mount_inside "$target"; then
    brelm_say "a file system is mounted inside $target"
    return 1
  fi
  rm -r -f --one-file-system -- "$target"
}

# Writes standard input to a new file beside $1 and renames it into place, so that a
# link at $1 is replaced, never followed.
brelm_write_file() {
  new=$(mktemp "$1.XXXXXX") || return 1
  if cat >"$new" && chmod 644 "$new" && mv -f -- "$new" "$1"; then
    return 0
  fi
  rm -f -- "$new"
  return 1
}
