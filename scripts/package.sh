#!/usr/bin/env bash
# Builds the Debian package: the front end, a release build of the shell in build-package/
# and `cpack -G DEB`, then checks the package with lintian (errors fail, warnings are
# shown). Prints the package's path last. Install it with `apt install ./<file>`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
(cd frontend && npm run --silent build)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCORVANA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2" -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
cmake --build build-package -j"$(nproc)" --target corvana
(cd build-package && cpack -G DEB)
deb=$(ls -t build-package/corvana_*.deb | head -1)
if command -v lintian >/dev/null; then
  lintian --fail-on error --display-info "$deb"
fi
echo "$deb"
