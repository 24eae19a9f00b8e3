#!/usr/bin/env bash
# Renders the dialogs, bitmaps and icon offscreen to PNG files for review by eye.
# Usage: scripts/render-dialogs.sh [output folder] (default: build/default/dialog-renders)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/default/dialog-renders}"
cmake --preset default >/dev/null
cmake --build --preset default --target render_dialogs
QT_QPA_PLATFORM=offscreen build/default/tools/render_dialogs "$out"
