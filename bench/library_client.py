"""Library endpoints under load: lists 1,000 reports, fetches a 10 MiB doc.json and
reads a 10,000-row CSV dataset from a headless corvana in a fresh folder. The peer
in the same run is GET /api/ping, so each figure is also given as a ratio to it.
Prints one JSON line."""
import json, os, shutil, socket, statistics, subprocess, sys, tempfile, time, zipfile

exe = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15


def request(port, target):
    with socket.create_connection(("127.0.0.1", port)) as s:
        s.sendall(f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())
        chunks = []
        while True:
            b = s.recv(1 << 20)
            if not b:
                break
            chunks.append(b)
    raw = b"".join(chunks)
    head, _, body = raw.partition(b"\r\n\r\n")
    if not head.startswith(b"HTTP/1.1 200"):
        raise SystemExit(f"{target}: {head[:60]!r}")
    return body


def median_ms(port, target):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        body = request(port, target)
        times.append((time.perf_counter() - t) * 1000)
    return statistics.median(times), body


def prepare(folder):
    datasets = os.path.join(folder, "datasets")
    os.makedirs(datasets)
    doc = json.dumps({"meta": {"name": "r"}, "bands": []}).encode()
    for i in range(1000):
        with zipfile.ZipFile(os.path.join(datasets, f"report {i:04d}.cvn"), "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("doc.json", doc)
    head, tail = b'{"meta":{"name":"big"},"pad":"', b'"}'
    big = head + b"x" * (10485760 - len(head) - len(tail)) + tail
    assert len(big) == 10485760
    with zipfile.ZipFile(os.path.join(datasets, "big.cvn"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("doc.json", big)
    with open(os.path.join(datasets, "rows.csv"), "w", newline="") as f:
        f.write("id,name,city,amount,date,note\r\n")
        for i in range(10000):
            f.write(f'{i},"Name {i}, Jr",City {i % 97},{i * 1.5},2025-01-{i % 28 + 1:02d},"said ""hi"""\r\n')
    return len(big)


folder = tempfile.mkdtemp(prefix="corvana-bench-")
try:
    big_bytes = prepare(folder)
    shutil.copy(exe, os.path.join(folder, "corvana"))
    env = dict(os.environ, CORVANA_HEADLESS="1")
    shell = subprocess.Popen([os.path.join(folder, "corvana")], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             env=env, text=True)
    first = ""
    while not first.startswith("status: "):
        first = shell.stdout.readline().strip()
        if not first and shell.poll() is not None:
            raise SystemExit("no shell")
    if not first.startswith("status: http://127.0.0.1:"):
        raise SystemExit(f"no shell: {first}")
    port = int(first.rsplit(":", 1)[1])
    ping, _ = median_ms(port, "/api/ping")
    listing, body = median_ms(port, "/api/reports")
    assert len(json.loads(body)) == 1001
    fetch, body = median_ms(port, "/api/reports/big")
    assert len(body) == big_bytes
    dataset, body = median_ms(port, "/api/datasets/rows")
    assert len(json.loads(body)["rows"]) == 10000
    shell.stdin.write("close\n")
    shell.stdin.close()
    shell.wait(timeout=10)
    print(json.dumps({
        "bench": "library", "runs": runs, "ping_ms": round(ping, 3),
        "list_1000_reports_ms": round(listing, 2), "list_vs_ping": round(listing / ping, 1),
        "fetch_10mib_doc_ms": round(fetch, 2), "fetch_mib_per_s": round(10 / (fetch / 1000), 1),
        "dataset_10000_rows_ms": round(dataset, 2), "dataset_vs_ping": round(dataset / ping, 1),
    }))
finally:
    shutil.rmtree(folder, ignore_errors=True)
