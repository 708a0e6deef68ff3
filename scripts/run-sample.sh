#!/usr/bin/env bash
# Builds Kinreach, showing the build's progress, and starts it on the
# bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
echo "== Building Kinreach (the first build takes a minute)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kinreach sample_database
echo "== Starting Kinreach on the sample database"
cd build/sample
exec ../kinreach .
