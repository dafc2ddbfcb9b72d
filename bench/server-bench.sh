#!/usr/bin/env bash
# Loopback throughput and latency of the shell's server: GET /api/ping and the
# largest embedded asset, with 1 and with 50 connections (wrk; every answer closes
# its connection, so each request is a new connection). Prints one JSON line.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v wrk >/dev/null || apt-get install -y -qq wrk >/dev/null
[ -x build/corvana ] || scripts/build.sh >/dev/null
seconds="${1:-5}"
dir=$(mktemp -d)
cp build/corvana "$dir/"
# The shell reads commands on stdin and keeps running while it stays open.
mkfifo "$dir/stdin"
CORVANA_HEADLESS=1 "$dir/corvana" <"$dir/stdin" >"$dir/out.txt" 2>/dev/null &
pid=$!
exec 3>"$dir/stdin"
trap 'echo close >&3; exec 3>&-; wait $pid 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do grep -q '^status: http' "$dir/out.txt" 2>/dev/null && break; sleep 0.05; done
url=$(grep -m1 '^status: http' "$dir/out.txt" | cut -d' ' -f2)
largest=$(cd dist && find . -type f -printf '%s %P\n' | sort -n | tail -1 | cut -d' ' -f2)
largestBytes=$(stat -c %s "dist/$largest")

# wrk prints latencies like 152.00us / 1.20ms / 2.00s; turn them into milliseconds.
ms() { awk -v v="$1" 'BEGIN{ if (v ~ /us$/) print v/1000; else if (v ~ /ms$/) print v+0; else if (v ~ /s$/) print v*1000; else print v }'; }
run() { # connections path -> "rps p50 p99"
  local out; out=$(wrk -t1 -c"$1" -d"${seconds}s" --latency "$url$2" 2>&1)
  local rps p50 p99
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(ms "$(awk '$1=="50%" {print $2}' <<<"$out")")
  p99=$(ms "$(awk '$1=="99%" {print $2}' <<<"$out")")
  echo "$rps $p50 $p99"
}
read -r p1 p1m p1t <<<"$(run 1 /api/ping)"
read -r p50 p50m p50t <<<"$(run 50 /api/ping)"
read -r a1 a1m a1t <<<"$(run 1 "/$largest")"
read -r a50 a50m a50t <<<"$(run 50 "/$largest")"
# A loopback copy of the same bytes for comparison: the asset's size over the median time.
assetMBps=$(awk -v r="$a1" -v b="$largestBytes" 'BEGIN{printf "%.1f", r*b/1048576}')
printf '{"bench":"server","seconds":%s,"ping_c1_rps":%s,"ping_c1_p50_ms":%s,"ping_c1_p99_ms":%s,"ping_c50_rps":%s,"ping_c50_p50_ms":%s,"ping_c50_p99_ms":%s,"asset":"%s","asset_bytes":%s,"asset_c1_rps":%s,"asset_c1_p50_ms":%s,"asset_c1_MBps":%s,"asset_c50_rps":%s,"asset_c50_p50_ms":%s}\n' \
  "$seconds" "$p1" "$p1m" "$p1t" "$p50" "$p50m" "$p50t" "$largest" "$largestBytes" "$a1" "$a1m" "$assetMBps" "$a50" "$a50m"
