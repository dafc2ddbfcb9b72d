#!/usr/bin/env bash
# Library endpoints: list 1,000 reports, fetch a 10 MiB doc.json, read a 10,000-row
# CSV dataset, each a median over runs (first argument, default 15) next to
# GET /api/ping in the same run. Uses the built shell in build/. Prints one JSON line.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/corvana ] || cmake --build build -j2 --target corvana >/dev/null
exec python3 bench/library_client.py build/corvana "${1:-15}"
