#!/usr/bin/env bash
# The server under hostile load: a 10 MiB body of 1,000,000 JSON keys (its answer
# time and the longest ping wait while it is parsed, against Python's json.loads of
# the same body in the same run), ping with 1,000 idle sockets
# and with the descriptor limit reached, the shell's peak memory and longest ping
# wait while a 250 MB body arrives, and a 44 MB CSV dataset's answer against the
# memory it took. Prints one JSON line. CORVANA_BIN runs another build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/corvana ] || scripts/build.sh >/dev/null
exec python3 - "${CORVANA_BIN:-build/corvana}" <<'PY'
import json, multiprocessing, os, resource, shutil, socket, statistics, subprocess, sys, tempfile, time

def start(exe):
    d = tempfile.mkdtemp()
    shutil.copy(exe, os.path.join(d, 'corvana'))
    p = subprocess.Popen([os.path.join(d, 'corvana')], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         env=dict(os.environ, CORVANA_HEADLESS='1'))
    for line in p.stdout:
        if line.startswith(b'status: http'):
            return p, d, int(line.split(b':')[-1])
    raise SystemExit('no status line')

def exchange(port, raw):
    s = socket.create_connection(('127.0.0.1', port))
    s.sendall(raw)
    parts = []
    while chunk := s.recv(1 << 20):
        parts.append(chunk)
    s.close()
    return b''.join(parts)

def ping_ms(port):
    t = time.perf_counter()
    answer = exchange(port, b'GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n')
    assert b' 200 ' in answer.split(b'\r\n')[0], answer[:80]
    return (time.perf_counter() - t) * 1000

# The pings run in a process of their own, so the client's own work never delays them.
def pinger(port, stop, result):
    waits = []
    while not stop.is_set():
        waits.append(ping_ms(port))
        time.sleep(0.005)
    result.put(max(waits) if waits else 0)

def post(port, path, body):
    head = f'POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {len(body)}\r\n\r\n'.encode()
    return exchange(port, head + body)

def while_pinging(port, work):
    stop, waits = multiprocessing.Event(), multiprocessing.Queue()
    t = multiprocessing.Process(target=pinger, args=(port, stop, waits))
    t.start()
    time.sleep(0.1)
    began = time.perf_counter()
    result = work()
    took = (time.perf_counter() - began) * 1000
    stop.set()
    wait = waits.get(); t.join()
    return result, took, wait

def vm(pid, key):
    for line in open(f'/proc/{pid}/status'):
        if line.startswith(key):
            return int(line.split()[1]) * 1024
    return 0

resource.setrlimit(resource.RLIMIT_NOFILE, (4096, 4096))
p, d, port = start(sys.argv[1])
r = {'bench': 'hardening'}
try:
    # The same pinging with the shell idle: what the machine alone adds to a wait.
    _, _, r['idle_ping_max_ms'] = while_pinging(port, lambda: time.sleep(3))
    r['idle_ping_max_ms'] = round(r['idle_ping_max_ms'])
    # 1,000,000 keys in one object, 10 MiB.
    body = ('{' + ','.join(f'"k{i}":{i % 10}' for i in range(1000000)) + ',"name":"n","dirty":true}').encode()
    answer, took, wait = while_pinging(port, lambda: post(port, '/api/state', body))
    assert answer.endswith(b'{"name":"n","dirty":true}'), answer[-80:]
    began = time.perf_counter()
    json.loads(body)
    peer = (time.perf_counter() - began) * 1000
    r.update(json_keys=1000000, json_body_mib=round(len(body) / 1048576, 1), json_answer_ms=round(took),
             json_ping_max_ms=round(wait), json_python_loads_ms=round(peer))
    # Ping with 1,000 idle sockets, then with the descriptor limit at 256.
    idle = [socket.create_connection(('127.0.0.1', port)) for _ in range(1000)]
    r['ping_idle1000_median_ms'] = round(statistics.median(ping_ms(port) for _ in range(50)), 2)
    subprocess.run(['prlimit', f'--pid={p.pid}', '--nofile=256:4096'], check=True)
    more = [socket.create_connection(('127.0.0.1', port)) for _ in range(300)]
    r['ping_at_fd_limit_median_ms'] = round(statistics.median(ping_ms(port) for _ in range(50)), 2)
    t0 = os.times()
    cpu0 = sum(map(int, open(f'/proc/{p.pid}/stat').read().rsplit(')', 1)[1].split()[11:13]))
    time.sleep(2)
    cpu1 = sum(map(int, open(f'/proc/{p.pid}/stat').read().rsplit(')', 1)[1].split()[11:13]))
    r['cpu_share_at_fd_limit'] = round((cpu1 - cpu0) / os.sysconf('SC_CLK_TCK') / 2, 3)
    for s in idle + more: s.close()
    subprocess.run(['prlimit', f'--pid={p.pid}', '--nofile=4096:4096'], check=True)
    time.sleep(0.3)
    # A 250 MB body arriving: peak memory against 1.3 x N + 60 MB, and the longest ping wait.
    n = 250 * 1000 * 1000
    before = vm(p.pid, 'VmRSS')
    def upload():
        s = socket.create_connection(('127.0.0.1', port))
        s.sendall(f'POST /api/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {n}\r\n\r\n'.encode())
        block = b'x' * (1 << 20)
        left = n
        while left:
            s.sendall(block[:min(left, len(block))]); left -= min(left, len(block))
        out = s.recv(4096); s.close()
        return out
    answer, took, wait = while_pinging(port, upload)
    assert b' 404 ' in answer.split(b'\r\n')[0], answer[:80]
    peak = vm(p.pid, 'VmHWM')
    r.update(body_mb=n // 1000000, body_rss_before_mb=round(before / 1e6), body_peak_rss_mb=round(peak / 1e6),
             body_peak_limit_mb=round((1.3 * n + 60e6) / 1e6), body_receive_ms=round(took), body_ping_max_ms=round(wait))
finally:
    p.stdin.write(b'close\n'); p.stdin.flush(); p.wait(timeout=10)

# A 44 MB CSV dataset in a fresh shell: peak memory over the answer size.
p, d, port = start(sys.argv[1])
try:
    with open(os.path.join(d, 'datasets', 'big.csv'), 'w') as f:
        f.write('id,name,amount,city\n')
        i = 0
        while f.tell() < 44 * 1000 * 1000:
            f.write(f'{i},Customer {i},{i * 7 % 1000}.50,Town {i % 97}\n'); i += 1
    before = vm(p.pid, 'VmRSS')
    answer, took, wait = while_pinging(port, lambda: exchange(port, b'GET /api/datasets/big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'))
    size = len(answer) - answer.index(b'\r\n\r\n') - 4
    growth = vm(p.pid, 'VmHWM') - before
    r.update(csv_mb=44, csv_answer_mb=round(size / 1e6, 1), csv_peak_growth_mb=round(growth / 1e6),
             csv_peak_over_answer=round(growth / size, 2), csv_answer_ms=round(took), csv_ping_max_ms=round(wait))
    _, took, _ = while_pinging(port, lambda: exchange(port, b'GET /api/datasets HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'))
    r['csv_list_ms'] = round(took)
finally:
    p.stdin.write(b'close\n'); p.stdin.flush(); p.wait(timeout=10)
print(json.dumps(r, separators=(',', ':')))
PY
