#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (windows offscreen).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts_common.sh"

# The .docx check opens a produced document in a real office program; the program itself never
# needs one.
install_missing libreoffice-writer-nogui
build "$ROOT/build" Release
export QT_QPA_PLATFORM=offscreen
export ZVK_REQUIRE_LIBREOFFICE=1  # the conversion check fails instead of skipping
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
cd "$ROOT/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
