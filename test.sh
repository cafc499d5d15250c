#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (windows offscreen).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts_common.sh"

# The .docx check opens a produced document in a real office program and reads the PDF's text;
# the program itself never needs either.
install_missing libreoffice-writer-nogui openbox poppler-utils
build "$ROOT/build" Release
export QT_QPA_PLATFORM=offscreen
export ZVK_REQUIRE_LIBREOFFICE=1  # the conversion check fails instead of skipping
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

# The window fit check runs once more under a real X server at a laptop's size with a small
# window manager; both are stopped however the tests end.
x_pids=()
stop_x() { for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_x EXIT
display_number=$((90 + $$ % 100))
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
    display_number=$((display_number + 1))
done
Xvfb ":$display_number" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
x_pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
DISPLAY=":$display_number" openbox >/dev/null 2>&1 &
x_pids+=($!)
sleep 1
export ZVK_X_DISPLAY=":$display_number"

cd "$ROOT/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
