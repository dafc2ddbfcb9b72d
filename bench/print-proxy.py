#!/usr/bin/env python3
"""Print and proxy benchmark: prints one JSON line.

Print: the front end's print document of the grouped report at about 300 pages (written by
print-document.mjs) through POST /api/browserpdf, against Chromium printing the same file directly
with the shell's switches (the endpoint's overhead, target < 1.1) and against Chromium printing a plain
300-page document of 35 text lines a page, one element each (target: ours at most 1.3 x), alternating so
all meet the same load; the first page of each alone gives Chromium's fixed cost, and what the rest of
the pages add, a page at a time, the ratio of per-page costs (the share the document can change), by wall
time and, where perf is installed, by CPU time; the 1,000-page document through the endpoint, which must
end without a time-out; and the endpoint's own time with a browser double that only writes a PDF.
Proxy: a 5 MiB JSON body from a loopback upstream through POST /api/proxy, as MB/s,
against fetching it directly with urllib in the same run.

Usage: bench/print-proxy.py [rounds]   (default 1; needs build/corvana, or CORVANA_EXE, and /usr/bin/chromium)
"""
import http.server, json, os, shutil, statistics, subprocess, sys, tempfile, threading, time, urllib.error, urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHROMIUM = os.environ.get("CORVANA_BROWSER", "/usr/bin/chromium")
ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 1


def report_document(rows, path):
    """The grouped report's print document at `rows` rows, written to `path`; its figures."""
    out = subprocess.run(['node', '--expose-gc', os.path.join(ROOT, 'bench', 'print-document.mjs'), str(rows), path],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)


def plain_document(pages=300, lines=35):
    body = []
    for p in range(pages):
        text = ''.join(f'<div>Page {p + 1} line {i + 1}: invoice 10{p:03d}-{i:02d} amount {(p * 37 + i * 11) % 9973}.{i:02d} EUR</div>'
                       for i in range(lines))
        body.append(f'<div class="page">{text}</div>')
    return ('<!doctype html>\n<html><head><meta charset="utf-8"><title>plain</title><style>@page { size: 210mm 297mm; '
            'margin: 0 } body { margin: 0; font: 12px "Liberation Sans" } .page { height: 1123px; overflow: hidden; '
            'break-after: page }</style></head><body>\n' + '\n'.join(body) + '\n</body></html>\n')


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
    with urllib.request.urlopen(req, timeout=600) as answer:
        return answer.read()


# On a shared machine the wall time swings with the load far more than the CPU time, so where perf is
# installed each direct print also gives the CPU time of all of Chromium's processes (perf counts children).
PERF = shutil.which('perf')


# The switches the shell gives the browser (print_browser.cpp), so that both prints do the same work.
def direct_print(html_path, tmp):
    args = [CHROMIUM, '--headless', '--disable-gpu', '--no-first-run', '--no-pdf-header-footer',
            f'--user-data-dir={tmp}/direct-profile', f'--print-to-pdf={tmp}/direct.pdf',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-extensions', '--proxy-server=127.0.0.1:9', '--proxy-bypass-list=<-loopback>',
            '--host-resolver-rules=MAP * ~NOTFOUND', '--disable-pdf-tagging'] + \
        (['--no-sandbox'] if os.geteuid() == 0 else []) + [f'file://{html_path}']
    started = time.monotonic()
    run = subprocess.run(args if PERF is None else [PERF, 'stat', '-x,', '-e', 'task-clock', '--'] + args,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    elapsed = time.monotonic() - started
    shutil.rmtree(f'{tmp}/direct-profile', ignore_errors=True)
    cpu = next((float(line.split(',')[0]) / 1000 for line in run.stderr.splitlines() if 'task-clock' in line), None)
    return elapsed, cpu


def first_page(html):
    """The print document cut after its first page: what Chromium costs whatever the length."""
    start = html.index('<div class="')
    end = html.find('\n<div class="', start)
    return html if end < 0 else html[:end] + '\n</body>\n</html>\n'


def per_page(whole, one, pages):
    return (whole - one) / (pages - 1)


def median_of(runs, index):
    values = [run[index] for run in runs]
    return None if None in values else statistics.median(values)


def ratios(report, plain, report_one, plain_one, pages, index):
    """The whole ratio and the per-page ratio of the report against the plain document."""
    whole, plain_whole = median_of(report, index), median_of(plain, index)
    one, plain_one = median_of(report_one, index), median_of(plain_one, index)
    if None in (whole, plain_whole, one, plain_one):
        return None, None
    return (round(whole / plain_whole, 2),
            round(per_page(whole, one, pages) / per_page(plain_whole, plain_one, 300), 2))


def page_count(pdf):
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True).stdout
    return int(next(l for l in info.splitlines() if l.startswith('Pages:')).split()[1])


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
    folder = tempfile.mkdtemp(prefix='corvana-bench-')
    tmp = os.path.join(folder, 'tmp')
    os.mkdir(tmp)
    report_path, long_path, plain_path, report_one_path, plain_one_path = (
        os.path.join(folder, n) for n in ('report.html', 'long.html', 'plain.html', 'report1.html', 'plain1.html'))
    report = report_document(15000, report_path)
    long_report = report_document(50000, long_path)
    with open(plain_path, 'w') as f:
        f.write(plain_document())
    with open(report_path) as f:
        html = f.read()
    with open(report_one_path, 'w') as f:
        f.write(first_page(html))
    with open(plain_one_path, 'w') as f:
        f.write(first_page(plain_document()))
    own = endpoint_own_time(html)
    shell, port = start_shell(folder, {'CORVANA_BROWSER': CHROMIUM, 'TMPDIR': tmp})
    try:
        endpoint, direct, plain, report_one, plain_one = [], [], [], [], []
        for _ in range(ROUNDS):
            started = time.monotonic()
            post(port, '/api/browserpdf?name=bench.pdf', html.encode(), 'text/html; charset=utf-8')
            endpoint.append(time.monotonic() - started)
            direct.append(direct_print(report_path, tmp))
            plain.append(direct_print(plain_path, tmp))
            report_one.append(direct_print(report_one_path, tmp))
            plain_one.append(direct_print(plain_one_path, tmp))
        pages = page_count(os.path.join(folder, 'datasets', 'bench.pdf'))
        with open(long_path, 'rb') as f:
            started = time.monotonic()
            try:
                post(port, '/api/browserpdf?name=long.pdf', f.read(), 'text/html; charset=utf-8')
                long_pages, long_error = page_count(os.path.join(folder, 'datasets', 'long.pdf')), None
            except urllib.error.HTTPError as error:
                long_pages, long_error = 0, error.read().decode()
            long_s = time.monotonic() - started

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
        wall = ratios(direct, plain, report_one, plain_one, pages, 0)
        cpu = ratios(direct, plain, report_one, plain_one, pages, 1)
        cpu_seconds = None if cpu[0] is None else {
            name: round(median_of(runs, 1), 2)
            for name, runs in (('report', direct), ('plain', plain), ('reportOnePage', report_one), ('plainOnePage', plain_one))}
        print(json.dumps({
            'bench': 'print-proxy', 'pages': pages, 'rounds': ROUNDS,
            'documentKbPerPage': report['kbPerPage'], 'documentBuildMsPerPage': report['buildMsPerPage'],
            'printEndpointS': round(statistics.median(endpoint), 2), 'printDirectS': round(median_of(direct, 0), 2),
            'printOverheadRatio': round(statistics.median(endpoint) / median_of(direct, 0), 3),
            'plainDirectS': round(median_of(plain, 0), 2),
            'reportVsPlainRatio': wall[0], 'reportVsPlainPerPageRatio': wall[1],
            'onePageS': [round(median_of(report_one, 0), 2), round(median_of(plain_one, 0), 2)],
            'cpuS': cpu_seconds, 'reportVsPlainCpuRatio': cpu[0], 'reportVsPlainPerPageCpuRatio': cpu[1],
            'longPages': long_pages, 'longEndpointS': round(long_s, 1), 'longError': long_error,
            'printEndpointOwnMs': round(own * 1000, 1),
            'proxyBodyMiB': round(mib, 2), 'proxyMiBps': round(mib / statistics.median(proxied), 1),
            'directMiBps': round(mib / statistics.median(fetched), 1),
            'proxyVsDirectRatio': round(statistics.median(proxied) / statistics.median(fetched), 2),
            'load': open('/proc/loadavg').read().split()[:3],
        }))
    finally:
        shell.stdin.write('close\n')
        shell.stdin.flush()
        shell.wait(timeout=10)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    main()
