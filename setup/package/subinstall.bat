#!/bin/sh
# subinstall.bat: the installation script of the Brelm Vesk Utilities. On this system
# it is a POSIX shell script; the installer runs it from the unpacked package as
#   sh subinstall.bat Install
#
# Run as root it installs for the machine: the package to /opt/Brelm, the key to
# /etc/brelm/registry, the desktop and MIME entries under /usr/local/share and the
# menu folder under /etc/xdg/menus. Otherwise, or with BRELM_INSTALL_SCOPE=user (how
# the tests install as root; a seam for them, not for users), it installs for the user: $XDG_DATA_HOME/Brelm
# (~/.local/share/Brelm), $XDG_CONFIG_HOME/brelm/registry (~/.config/brelm/registry),
# $XDG_DATA_HOME and $XDG_CONFIG_HOME/menus. BRELM_REGISTRY_FILE, when set, names the
# key file in either case, as it does for the programs that read the key. The user's
# folder "My Brelm Vesk Files" goes to the documents folder (xdg-user-dir DOCUMENTS,
# else ~/Documents) with the sample parameter files and example modes.
#
# An installation already there is replaced. On failure the script undoes what it
# did, writes one line naming what failed to standard error and exits with 1.
set -u
brelm_script=subinstall.bat
if [ "${1-}" != Install ]; then
  printf '%s\n' "usage: sh subinstall.bat Install" >&2
  exit 2
fi
package=$(cd "$(dirname "$0")" && pwd -P) || exit 1
. "$package/brelm-common.sh" || exit 1

journal=$(mktemp) || {
  brelm_say "cannot create a temporary file"
  exit 1
}

# The journal lists, a line each, what to undo in reverse order: "N path" a new file or
# folder of ours, "D path" a new empty folder, "B backup<tab>path" a moved-aside
# original (names hold no tab: brelm_safe_name refuses it).
tab=$(printf '\t')
undo() {
  tac "$journal" | while IFS=' ' read -r tag rest; do
    case $tag in
      N) rm -r -f --one-file-system -- "$rest" ;;
      D) rmdir -- "$rest" 2>/dev/null ;;
      B) mv -f -- "${rest%%"$tab"*}" "${rest#*"$tab"}" ;;
    esac
  done
  rm -f -- "$journal"
}

fail() {
  brelm_say "$*"
  undo
  exit 1
}

# Creates folder $1 and its missing parents, each journalled.
make_dir() {
  [ -d "$1" ] && return 0
  make_dir "$(dirname "$1")" || return 1
  mkdir -- "$1" || return 1
  printf 'D %s\n' "$1" >>"$journal"
}

# A backup name beside $1.
backup_name() {
  printf '%s' "$1.brelm-old.$$"
}

# Installs standard input as file $1 (folders made as needed), moving an existing
# file aside until the installation has succeeded, and lists it for the removal.
install_file() {
  make_dir "$(dirname "$1")" || return 1
  if [ -e "$1" ] || [ -L "$1" ]; then
    mv -f -- "$1" "$(backup_name "$1")" || return 1
    printf 'B %s\t%s\n' "$(backup_name "$1")" "$1" >>"$journal"
  fi
  printf 'N %s\n' "$1" >>"$journal"
  brelm_write_file "$1" || return 1
  printf 'F %s\r\n' "$1" >>"$registrations"
}

# Copies the template $1, with @BRELM_FOLDER@ and @LUMORRA_PROGRAM@ replaced.
expand() {
  while IFS= read -r line || [ -n "$line" ]; do
    out=
    while :; do
      case $line in
        *@BRELM_FOLDER@*)
          out=$out${line%%@BRELM_FOLDER@*}$instdir
          line=${line#*@BRELM_FOLDER@}
          ;;
        *@LUMORRA_PROGRAM@*)
          out=$out${line%%@LUMORRA_PROGRAM@*}$instdir/lumorra
          line=${line#*@LUMORRA_PROGRAM@}
          ;;
        *) break ;;
      esac
    done
    printf '%s\n' "$out$line"
  done <"$1"
}

# Where things go.
absolute_or() {
  case ${1-} in
    /*) printf '%s' "$1" ;;
    *) printf '%s' "$2" ;;
  esac
}
case ${HOME-} in
  /*) ;;
  *) fail "HOME is not set to a folder" ;;
esac
if [ "$(id -u)" -eq 0 ] && [ "${BRELM_INSTALL_SCOPE-}" != user ]; then
  instdir=/opt/Brelm
  keyfile=/etc/brelm/registry
  data=/usr/local/share
  menus=/etc/xdg/menus/applications-merged
else
  data=$(absolute_or "${XDG_DATA_HOME-}" "$HOME/.local/share")
  config=$(absolute_or "${XDG_CONFIG_HOME-}" "$HOME/.config")
  instdir=$data/Brelm
  keyfile=$config/brelm/registry
  menus=$config/menus/applications-merged
fi
keyfile=$(absolute_or "${BRELM_REGISTRY_FILE-}" "$keyfile")
# xdg-user-dir answers the home folder itself for a documents folder never set up.
documents=
if command -v xdg-user-dir >/dev/null; then documents=$(xdg-user-dir DOCUMENTS); fi
if [ "$documents" = "$HOME" ] || [ "$documents" = "$HOME/" ]; then documents=; fi
documents=$(absolute_or "$documents" "$HOME/Documents")
userdir="$documents/My Brelm Vesk Files"
for name in "$instdir" "$userdir" "$keyfile" "$data" "$menus"; do
  brelm_safe_name "$name" || fail "cannot install to $name: only letters, digits, blanks and . _ - / : , + = @ can be passed on safely"
done

# The package, staged beside the installation folder, then put in its place.
make_dir "$(dirname "$instdir")" || fail "cannot create $(dirname "$instdir")"
staging=$instdir.brelm-new.$$
printf 'N %s\n' "$staging" >>"$journal"
cp -R -P -- "$package/." "$staging" || fail "cannot copy the package to $staging"
rm -f -- "$staging/$brelm_registrations" "$staging/fibrecmd.bat"
printf '%s\r\n' "Brelm Vesk Utilities installation" >"$staging/$brelm_marker" ||
  fail "cannot write $staging/$brelm_marker"
registrations=$staging/$brelm_registrations
: >"$registrations" || fail "cannot write $registrations"
if [ -e "$instdir" ] || [ -L "$instdir" ]; then
  if [ -L "$instdir" ] || [ ! -f "$instdir/$brelm_marker" ]; then
    fail "$instdir exists and is not an installation of the Brelm Vesk Utilities"
  fi
  mv -- "$instdir" "$(backup_name "$instdir")" || fail "cannot move the old installation aside"
  printf 'B %s\t%s\n' "$(backup_name "$instdir")" "$instdir" >>"$journal"
fi
mv -- "$staging" "$instdir" || fail "cannot move $staging to $instdir"
printf 'N %s\n' "$instdir" >>"$journal"
registrations=$instdir/$brelm_registrations

# The user's folder with the samples; files the user already has are kept.
if [ ! -d "$userdir" ]; then
  make_dir "$documents" || fail "cannot create $documents"
  mkdir -- "$userdir" || fail "cannot create $userdir"
  printf 'N %s\n' "$userdir" >>"$journal"
fi
cp -R -n -- "$package/samples/." "$userdir" || fail "cannot copy the samples to $userdir"

# File types, desktop entries, menu folder, icons.
apps=$data/applications
expand "$package/share/applications/lumorra.desktop" | install_file "$apps/lumorra.desktop" ||
  fail "cannot write $apps/lumorra.desktop"
expand "$package/share/applications/brelm-uninstall.desktop" |
  install_file "$apps/brelm-uninstall.desktop" || fail "cannot write $apps/brelm-uninstall.desktop"
directory=$data/desktop-directories/brelm-vesk.directory
install_file "$directory" <"$package/share/desktop-directories/brelm-vesk.directory" ||
  fail "cannot write $directory"
install_file "$menus/brelm-vesk.menu" <"$package/share/menus/brelm-vesk.menu" ||
  fail "cannot write $menus/brelm-vesk.menu"
install_file "$data/mime/packages/lumorra.xml" <"$package/share/mime/packages/lumorra.xml" ||
  fail "cannot write $data/mime/packages/lumorra.xml"
for icon in "$package"/share/icons/hicolor/*/apps/lumorra.png; do
  size=${icon%/apps/lumorra.png}
  size=${size##*/}
  target=$data/icons/hicolor/$size/apps/lumorra.png
  install_file "$target" <"$icon" || fail "cannot write $target"
done

# The installation key, as the setup programs and the viewer read it.
printf 'Installed="%s"\r\nDefaultDir=%s\r\n' "$instdir" "$userdir" | install_file "$keyfile" ||
  fail "cannot write the installation key $keyfile"
printf 'D %s\r\nM %s\r\nA %s\r\n' "$(dirname "$keyfile")" "$data/mime" "$apps" >>"$registrations" ||
  fail "cannot write $registrations"

# Nothing can fail from here on: the databases are rebuilt, or the user is told.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$data/mime" || brelm_say "warning: update-mime-database failed"
else
  brelm_say "warning: update-mime-database not found; the file types are known after the next rebuild of the MIME database"
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$apps" || brelm_say "warning: update-desktop-database failed"
else
  brelm_say "warning: update-desktop-database not found; the file types open in the viewer after the next rebuild of the desktop database"
fi
grep '^B ' "$journal" | while IFS=' ' read -r tag rest; do
  backup=${rest%%"$tab"*}
  if [ -d "$backup" ] && [ ! -L "$backup" ]; then
    brelm_remove_installation "$backup"
  else
    rm -f -- "$backup"
  fi
done
rm -f -- "$journal"
exit 0
