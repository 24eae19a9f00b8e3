#!/usr/bin/env bash
# Installs what is needed, builds, and opens the viewer on the example mode.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
viewer="build/default/viewer/app/lumorra"
if [ ! -x "$viewer" ]; then
  echo "run-example: the viewer program is not part of this build yet" >&2
  exit 1
fi
exec "$viewer" -r101 "examples/step_index/step_indexb.dat"
