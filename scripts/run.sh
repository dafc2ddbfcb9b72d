#!/usr/bin/env bash
# Installs what is missing, builds, and starts Corvana: a window where there is a
# display, otherwise the headless shell, which prints its address.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
exec build/corvana "$@"
