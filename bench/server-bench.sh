#!/usr/bin/env bash
# Loopback throughput and latency of the shell's server: GET /api/ping and the
# largest embedded asset, with 1 and with 50 connections (wrk; every answer closes
# its connection, so each request is a new connection), and the same asset from
# nginx in the same run (one worker, closing each connection as the shell does),
# as ratios. Prints one JSON line. Run it in a network namespace of its own, e.g.
#   unshare -n sh -c 'ip link set lo up && exec bench/server-bench.sh 5'
set -euo pipefail
cd "$(dirname "$0")/.."
command -v wrk >/dev/null || apt-get install -y -qq wrk >/dev/null
command -v nginx >/dev/null || apt-get install -y -qq nginx-light >/dev/null
[ -x build/corvana ] || scripts/build.sh >/dev/null
seconds="${1:-5}"
dir=$(mktemp -d)
cp build/corvana "$dir/"
# The shell reads commands on stdin and keeps running while it stays open.
mkfifo "$dir/stdin"
CORVANA_HEADLESS=1 "$dir/corvana" <"$dir/stdin" >"$dir/out.txt" 2>/dev/null &
pid=$!
exec 3>"$dir/stdin"
cat >"$dir/nginx.conf" <<CONF
worker_processes 1;
daemon off;
error_log $dir/nginx-error.log;
pid $dir/nginx.pid;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_timeout 0;
  types { text/javascript js; text/html html; text/css css; }
  server { listen 127.0.0.1:8399; root $dir/www; }
}
CONF
nginx -c "$dir/nginx.conf" -p "$dir" &
nginxPid=$!
trap 'echo close >&3; exec 3>&-; kill $nginxPid 2>/dev/null; wait $pid $nginxPid 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do grep -q '^status: http' "$dir/out.txt" 2>/dev/null && break; sleep 0.05; done
url=$(grep -m1 '^status: http' "$dir/out.txt" | cut -d' ' -f2)
# The largest asset is the main bundle the entry page loads; nginx serves the very bytes the shell does.
largest=$(curl -s "$url/index.html" | grep -o 'src="/assets/[^"]*\.js"' | head -1 | cut -d'"' -f2 | cut -c2-)
mkdir -p "$dir/www/assets"
curl -sf "$url/$largest" -o "$dir/www/$largest"
largestBytes=$(stat -c %s "$dir/www/$largest")
# nginx's worker runs as another user when started as root: it must be able to read the copy.
chmod -R a+rX "$dir/www" && chmod a+x "$dir"
nginxBytes=$(curl -sf "http://127.0.0.1:8399/$largest" | wc -c)
[ "$nginxBytes" = "$largestBytes" ] || { echo "nginx serves $nginxBytes bytes, not $largestBytes" >&2; exit 1; }

# wrk prints latencies like 152.00us / 1.20ms / 2.00s; turn them into milliseconds.
ms() { awk -v v="$1" 'BEGIN{ if (v ~ /us$/) print v/1000; else if (v ~ /ms$/) print v+0; else if (v ~ /s$/) print v*1000; else print v }'; }
run() { # connections url -> "rps p50 p99"
  local out; out=$(wrk -t1 -c"$1" -d"${seconds}s" --latency "$2" 2>&1)
  local rps p50 p99
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(ms "$(awk '$1=="50%" {print $2}' <<<"$out")")
  p99=$(ms "$(awk '$1=="99%" {print $2}' <<<"$out")")
  echo "$rps $p50 $p99"
}
read -r p1 p1m p1t <<<"$(run 1 "$url/api/ping")"
read -r p50 p50m p50t <<<"$(run 50 "$url/api/ping")"
# Shell and nginx take turns on the asset, so both meet the same load.
read -r a1 a1m a1t <<<"$(run 1 "$url/$largest")"
read -r n1 n1m n1t <<<"$(run 1 "http://127.0.0.1:8399/$largest")"
read -r a50 a50m a50t <<<"$(run 50 "$url/$largest")"
read -r n50 n50m n50t <<<"$(run 50 "http://127.0.0.1:8399/$largest")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
# A loopback copy of the same bytes for comparison: the asset's size over the median time.
assetMBps=$(awk -v r="$a1" -v b="$largestBytes" 'BEGIN{printf "%.1f", r*b/1048576}')
printf '{"bench":"server","seconds":%s,"ping_c1_rps":%s,"ping_c1_p50_ms":%s,"ping_c1_p99_ms":%s,"ping_c50_rps":%s,"ping_c50_p50_ms":%s,"ping_c50_p99_ms":%s,"asset":"%s","asset_bytes":%s,"asset_c1_rps":%s,"asset_c1_p50_ms":%s,"asset_c1_MBps":%s,"asset_c50_rps":%s,"asset_c50_p50_ms":%s,"nginx_c1_rps":%s,"nginx_c1_p50_ms":%s,"nginx_c50_rps":%s,"nginx_c50_p50_ms":%s,"asset_vs_nginx_c1":%s,"asset_vs_nginx_c50":%s,"load":"%s"}\n' \
  "$seconds" "$p1" "$p1m" "$p1t" "$p50" "$p50m" "$p50t" "$largest" "$largestBytes" "$a1" "$a1m" "$assetMBps" "$a50" "$a50m" \
  "$n1" "$n1m" "$n50" "$n50m" "$(ratio "$a1" "$n1")" "$(ratio "$a50" "$n50")" "$(cut -d' ' -f1-3 /proc/loadavg)"
