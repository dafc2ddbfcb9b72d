#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the shell's (CTest with
# GoogleTest), the front end's (Vitest) and the browser tests (Playwright driving
# Debian's Chromium against the real shell). Each runner prints its own summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh

# The tests start shells on the loopback ports 8377..8387. A shell that runs
# elsewhere on this machine would answer there and make every new one hand over to
# it, so the tests get a network namespace of their own where one can be made.
isolated() {
  if unshare -n true 2>/dev/null && command -v ip >/dev/null; then
    unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
  else
    "$@"
  fi
}

status=0
isolated ctest --test-dir build --output-on-failure || status=1
(cd frontend && isolated npx vitest run) || status=1
(cd frontend && isolated npx vitest run --config vitest.e2e.config.ts) || status=1
exit $status
