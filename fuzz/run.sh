#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs the input-data file reader for the given number of
# inputs (default one million), starting from the default files.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNS="${1:-1000000}"
BUILD="$ROOT/build-fuzz"
cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD"
CORPUS="$BUILD/corpus"
mkdir -p "$CORPUS"
printf ' 1.40000000000000E+0000\r\n 7.00000000000000E-0001\r\n 2.50000000000000E+0000\r\n' >"$CORPUS/knuckle"
printf ' 1.88700000000000E+0005\r\n 3.33000000000000E+0000\r\n-2.35700000000000E+0005\r\n' >"$CORPUS/bearings"
printf '1.5 comment\n\n2e-3\n' >"$CORPUS/loose"
"$BUILD/fuzz_input_data_file" -runs="$RUNS" -max_len=2048 -timeout=5 "$CORPUS"
