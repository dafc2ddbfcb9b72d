#!/usr/bin/env python3
"""Print and proxy benchmark: prints one JSON line.

Print: a 300-page print document (one fixed-size box per page, every text line an
absolutely positioned div) through POST /api/browserpdf, against Chromium printing
the same file directly with the same switches, alternating so both meet the same
load; the figure is the endpoint's overhead as a ratio of medians (target < 1.1), and the
endpoint's own time with a browser double that only writes a PDF.
Proxy: a 5 MiB JSON body from a loopback upstream through POST /api/proxy, as MB/s,
against fetching it directly with urllib in the same run.

Usage: bench/print-proxy.py [rounds]   (default 1; needs build/corvana, or CORVANA_EXE, and /usr/bin/chromium)
"""
import http.server, json, os, shutil, statistics, subprocess, sys, tempfile, threading, time, urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHROMIUM = os.environ.get("CORVANA_BROWSER", "/usr/bin/chromium")
ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 1


def print_document(pages=300, lines=10):
    head = ('<!doctype html>\n<html>\n<head>\n<meta charset="utf-8">\n<title>bench</title>\n<style>\n'
            '@page { size: 210mm 297mm; margin: 0 }\nhtml, body { margin: 0; padding: 0; background: #fff }\n'
            '.cvn-print-page { position: relative; overflow: hidden; page-break-after: always; break-after: page }\n'
            '.cvn-print-page:last-child { page-break-after: auto; break-after: auto }\n'
            '.cvn-print-page img { display: block }\n</style>\n</head>\n<body>\n')
    body = []
    for p in range(pages):
        ops = ''.join(
            f'<div style="position: absolute; left: 38px; top: {40 + i * 25}px; width: 700px; height: 20px; '
            f'font-family: Liberation Sans; font-size: 12px">Page {p + 1} line {i + 1}: invoice 10{p:03d}-{i:02d} '
            f'amount {(p * 37 + i * 11) % 9973}.{i:02d} EUR</div>' for i in range(lines))
        body.append(f'<div class="cvn-print-page" style="width: 794px; height: 1123px">{ops}</div>')
    return head + '\n'.join(body) + '\n</body>\n</html>\n'


def start_shell(folder, env_extra):
    shutil.copy(os.environ.get('CORVANA_EXE', os.path.join(ROOT, 'build', 'corvana')), folder)
    env = dict(os.environ, CORVANA_HEADLESS='1', **env_extra)
    proc = subprocess.Popen([os.path.join(folder, 'corvana')], cwd=folder, env=env, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    for line in proc.stdout:
        if line.startswith('status: http://127.0.0.1:'):
            return proc, int(line.strip().rsplit(':', 1)[1])
    raise RuntimeError('shell did not start')


def post(port, path, data, content_type):
    req = urllib.request.Request(f'http://127.0.0.1:{port}{path}', data=data, method='POST',
                                 headers={'Content-Type': content_type})
    with urllib.request.urlopen(req, timeout=120) as answer:
        return answer.read()


def direct_print(html_path, tmp):
    args = [CHROMIUM, '--headless', '--disable-gpu', '--no-first-run', '--no-pdf-header-footer',
            f'--user-data-dir={tmp}/direct-profile', f'--print-to-pdf={tmp}/direct.pdf',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-extensions'] + (['--no-sandbox'] if os.geteuid() == 0 else []) + [f'file://{html_path}']
    started = time.monotonic()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    elapsed = time.monotonic() - started
    shutil.rmtree(f'{tmp}/direct-profile', ignore_errors=True)
    return elapsed


class Upstream(http.server.BaseHTTPRequestHandler):
    payload = b''

    def do_GET(self):
        self.send_response(200)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(self.payload)))
        self.end_headers()
        self.wfile.write(self.payload)

    def log_message(self, *args):
        pass


# The endpoint's own share, seen with a browser double that only writes a 1 MiB PDF.
# Shells hand over to one already running, so this one is closed before the next starts.
def endpoint_own_time(html):
    folder = tempfile.mkdtemp(prefix='corvana-bench-')
    double = os.path.join(folder, 'double.sh')
    with open(double, 'w') as f:
        f.write('#!/bin/sh\nfor a in "$@"; do case "$a" in --print-to-pdf=*) out="${a#--print-to-pdf=}";; esac; done\n'
                '{ printf "%%PDF-"; head -c 1048576 /dev/zero; } > "$out"\n')
    os.chmod(double, 0o755)
    shell, port = start_shell(folder, {'CORVANA_BROWSER': double})
    own = []
    for _ in range(5):
        started = time.monotonic()
        post(port, '/api/browserpdf?name=own.pdf', html.encode(), 'text/html; charset=utf-8')
        own.append(time.monotonic() - started)
    shell.stdin.write('close\n')
    shell.stdin.flush()
    shell.wait(timeout=10)
    shutil.rmtree(folder, ignore_errors=True)
    return statistics.median(own)


def main():
    html = print_document()
    own = endpoint_own_time(html)
    folder = tempfile.mkdtemp(prefix='corvana-bench-')
    tmp = os.path.join(folder, 'tmp')
    os.mkdir(tmp)
    shell, port = start_shell(folder, {'CORVANA_BROWSER': CHROMIUM, 'TMPDIR': tmp})
    try:
        html_path = os.path.join(folder, 'doc.html')
        with open(html_path, 'w') as f:
            f.write(html)
        endpoint, direct = [], []
        for _ in range(ROUNDS):
            started = time.monotonic()
            post(port, '/api/browserpdf?name=bench.pdf', html.encode(), 'text/html; charset=utf-8')
            endpoint.append(time.monotonic() - started)
            direct.append(direct_print(html_path, tmp))
        pages = subprocess.run(['pdfinfo', os.path.join(folder, 'datasets', 'bench.pdf')], capture_output=True,
                               text=True).stdout
        page_count = int(next(l for l in pages.splitlines() if l.startswith('Pages:')).split()[1])

        row = {'id': 0, 'name': 'x' * 40, 'amount': 12345.678, 'tags': ['alpha', 'beta'], 'ok': True}
        payload = b'[' + b','.join(json.dumps(dict(row, id=i)).encode() for i in range(60000)) + b']'
        Upstream.payload = payload[:5 * 1024 * 1024 - 1] + b']' if len(payload) > 5 * 1024 * 1024 else payload
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Upstream)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f'http://127.0.0.1:{server.server_address[1]}/data.json'
        request = json.dumps({'url': url, 'method': 'GET'}).encode()
        proxied, fetched = [], []
        for _ in range(3):
            started = time.monotonic()
            raw = post(port, '/api/proxy', request, 'application/json')
            proxied.append(time.monotonic() - started)
            assert len(json.loads(raw)['body']) == len(Upstream.payload)
            started = time.monotonic()
            urllib.request.urlopen(url).read()
            fetched.append(time.monotonic() - started)
        server.shutdown()
        mib = len(Upstream.payload) / 1048576
        print(json.dumps({
            'bench': 'print-proxy', 'pages': page_count, 'rounds': ROUNDS,
            'printEndpointS': round(statistics.median(endpoint), 2), 'printDirectS': round(statistics.median(direct), 2),
            'printOverheadRatio': round(statistics.median(endpoint) / statistics.median(direct), 3),
            'printEndpointOwnMs': round(own * 1000, 1),
            'proxyBodyMiB': round(mib, 2), 'proxyMiBps': round(mib / statistics.median(proxied), 1),
            'directMiBps': round(mib / statistics.median(fetched), 1),
            'proxyVsDirectRatio': round(statistics.median(proxied) / statistics.median(fetched), 2),
        }))
    finally:
        shell.stdin.write('close\n')
        shell.stdin.flush()
        shell.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    main()
