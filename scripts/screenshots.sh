#!/usr/bin/env bash
# Starts the viewer offscreen on the example, waits for the map and writes PNG
# pictures of the first map, of both dialogs and of the Map window.
# Usage: scripts/screenshots.sh [output folder] (default: build/default/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/default/screenshots}"
mkdir -p "$out"
cmake --preset default >/dev/null
cmake --build --preset default --target viewer_screenshots
QT_QPA_PLATFORM=offscreen build/default/tools/viewer_screenshots "$out" \
  -r101 examples/step_index/step_indexb.dat
