#!/usr/bin/env bash
# Installs what is needed, configures, builds and runs every test of one preset
# (default: "default"; also "asan" and "tsan").
set -euo pipefail
preset="${1:-default}"
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
