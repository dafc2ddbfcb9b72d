#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the shell's (CTest with
# GoogleTest), the front end's (Vitest) and the browser tests (Playwright driving
# Debian's Chromium against the real shell). Each runner prints its own summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
status=0
ctest --test-dir build --output-on-failure || status=1
(cd frontend && npx vitest run) || status=1
if [ -d tests/e2e ] && ls tests/e2e/*.test.* >/dev/null 2>&1; then
  (cd frontend && npx vitest run --config vitest.e2e.config.ts) || status=1
fi
exit $status
