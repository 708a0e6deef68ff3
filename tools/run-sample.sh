#!/usr/bin/env bash
# Builds Kinreach and starts it in the folder of the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kinreach sample_database >/dev/null
cd build/sample
exec ../kinreach
