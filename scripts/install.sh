#!/usr/bin/env bash
# Installs what Corvana needs to build, run and test on Debian: system packages
# (checked with dpkg first, apt-get update only when something is missing) and
# the front end's npm packages. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config libarchive-dev zlib1g-dev libcurl4-openssl-dev
  nlohmann-json3-dev libgtest-dev libgtk-3-dev libwebkit2gtk-4.1-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev libjavascriptcoregtk-4.1-dev qpdf
  chromium fonts-liberation xvfb x11-utils xdotool imagemagick poppler-utils
  zbar-tools python3-openpyxl strace iproute2 nodejs npm curl
  librsvg2-bin desktop-file-utils appstream xdg-utils libglib2.0-bin shared-mime-info man-db
  dpkg-dev lintian
  libsqlite3-dev libpq-dev libsecret-1-dev postgresql sqlite3
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# A machine may bring its own Node.js; only ask Debian for it when there is none.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
wanted=()
for p in "${missing[@]}"; do [ -n "$p" ] && wanted+=("$p"); done
if [ ${#wanted[@]} -gt 0 ]; then
  echo "install: apt-get install ${wanted[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${wanted[@]}"
fi

if [ ! -d frontend/node_modules ] || [ frontend/package-lock.json -nt frontend/node_modules/.package-lock.json ]; then
  (cd frontend && npm ci --no-audit --no-fund)
fi
