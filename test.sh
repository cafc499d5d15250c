#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (windows offscreen).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts_common.sh"

install_missing
build "$ROOT/build" Release
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
cd "$ROOT/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
