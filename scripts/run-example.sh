#!/usr/bin/env bash
# Installs what is needed, builds, and opens the viewer on the example mode.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
exec build/default/viewer/app/lumorra -r101 examples/step_index/step_indexb.dat
