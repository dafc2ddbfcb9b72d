#!/usr/bin/env bash
# Fuzzes request assembly, gatekeeping and routing with libFuzzer for a bounded
# time (default 60 s, first argument overrides) with a fixed seed. Needs clang and
# its runtime (Debian: clang, libclang-rt-14-dev). Prints one JSON line.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
command -v clang++ >/dev/null || apt-get install -y -qq clang >/dev/null
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCORVANA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 --target corvana_fuzz_request >/dev/null
corpus=build-fuzz/corpus
mkdir -p "$corpus"
printf 'GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1:8377\r\n\r\n' >"$corpus/ping"
printf 'POST /api/save?name=a HTTP/1.1\r\nHost: localhost\r\nOrigin: http://localhost:8377\r\nContent-Length: 2\r\n\r\n{}' >"$corpus/save"
printf 'GET /assets/%%2e%%2e/x?y HTTP/1.1\r\nHost: localhost\r\n\r\n' >"$corpus/asset"
printf 'POST /api/pdf?name=a.pdf HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 128\r\n\r\n{"title":"t","result":{"manifest":{},"pages":{"pages":[{"width":10,"height":10,"ops":[{"op":"text","text":"x"}]}]}},"assets":[]}' >"$corpus/pdf"
printf 'GET /api/last-opened HTTP/1.1\r\nHost: localhost\r\nSec-Fetch-Site: cross-site\r\n\r\n' >"$corpus/cross-site"
printf 'POST /api/state HTTP/1.1\r\nHost: localhost\r\nContent-Length: 118\r\n\r\n{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":[{"j":0,"j":1}],"name":"n","dirty":true,"k":{"l":[[[]]]}}' >"$corpus/state-keys"
printf 'POST /api/proxy HTTP/1.1\r\nHost: localhost\r\nContent-Length: 94\r\n\r\n{"url":"http://127.0.0.1:1/","method":"GET","timeoutMs":50,"headers":{"X":"a\\r\\nInjected: 1"}}' >"$corpus/proxy-header"
printf 'POST /api/save?name=a HTTP/1.1\r\nHost: localhost\r\nContent-Length: 5\r\n\r\n[1,2]extra' >"$corpus/body-beyond"
log=build-fuzz/fuzz.log
status=0
build-fuzz/corvana_fuzz_request -seed=1 -max_total_time="$seconds" -max_len=4096 -timeout=5 \
  "$corpus" >/dev/null 2>"$log" || status=$?
runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' || true)
[ -z "$runs" ] && runs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
echo "{\"bench\":\"fuzz-server\",\"seconds\":$seconds,\"runs\":${runs:-0},\"crashed\":$([ $status -eq 0 ] && echo false || echo true)}"
exit $status
