#!/usr/bin/env bash
# Installs what is missing, builds in Release, places the starter database in the start folder
# if it has none, and starts the program there. Usage: ./run.sh [start-folder]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts_common.sh"
START="${1:-$HOME/TractionDynamics}"

install_missing
build "$ROOT/build-release" Release traction_dynamics starter_db

# The input-data dialogs of the suspension windows open in these folders; the program does not create them.
mkdir -p "$START/Data" "$START/Data/Mosty" "$START/Data/Osy" "$START/Data/Kulaki" "$START/Data/Podhipniki"
if [ ! -f "$START/Data/DB_ZVK.mdb" ]; then
    cp "$ROOT/build-release/data/DB_ZVK.mdb" "$START/Data/DB_ZVK.mdb"
    echo "Starter database placed in $START/Data/DB_ZVK.mdb"
fi
cd "$START"
exec "$ROOT/build-release/app/traction_dynamics"
