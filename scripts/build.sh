#!/usr/bin/env bash
# Builds the front end into dist/ and the shell (with dist/ embedded) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
(cd frontend && npm run --silent build)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
