#!/usr/bin/env python3
# Start-up of the one executable in its three ways without a window: `corvana --help`, the headless
# shell up to its first status line, and `corvana render` of the invoice starter to PDF. Wall and CPU
# times (the second tells more on a loaded machine), medians, each against the 150 ms start-up target as
# a ratio, with the number of shared libraries the executable loads. Prints one JSON line.
# Needs build/corvana (CORVANA_BIN for another build). Arguments: [runs (9)].
import json, os, resource, shutil, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXE = os.environ.get('CORVANA_BIN', os.path.join(ROOT, 'build', 'corvana'))
INVOICE = os.path.join(ROOT, 'frontend', 'templates', 'starters', 'invoice.json')
TARGET_MS = 150
TICK = os.sysconf('SC_CLK_TCK')

# A shell already on the port range would take the headless start over: run in a network of our own.
if not os.environ.get('CORVANA_PRIVATE_NET') and shutil.which('unshare') and \
        subprocess.run(['unshare', '-n', 'true'], stderr=subprocess.DEVNULL).returncode == 0:
    os.environ['CORVANA_PRIVATE_NET'] = '1'
    os.execvp('unshare', ['unshare', '-n', 'sh', '-c', 'ip link set lo up && exec "$@"', 'sh', sys.executable] + sys.argv)


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def whole_process(args):
    """Wall and CPU milliseconds of one run to its end."""
    cpu, start = children_cpu(), time.perf_counter()
    subprocess.run([EXE] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000, (children_cpu() - cpu) * 1000


def headless_to_status(folder):
    """Wall and CPU milliseconds from exec to the first status line (CPU in clock ticks, from /proc)."""
    env = dict(os.environ, CORVANA_HEADLESS='1')
    start = time.perf_counter()
    shell = subprocess.Popen([os.path.join(folder, 'corvana')], cwd=folder, env=env, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = shell.stdout.readline()
    while line and not line.startswith(b'status:'):
        line = shell.stdout.readline()
    wall = (time.perf_counter() - start) * 1000
    with open(f'/proc/{shell.pid}/stat') as f:
        fields = f.read().rsplit(')', 1)[1].split()
    shell.kill()
    shell.wait()
    if not line:
        sys.exit('the headless shell printed no status line')
    return wall, (int(fields[11]) + int(fields[12])) * 1000 / TICK


def figures(run, runs):
    run()  # warm the page cache
    samples = [run() for _ in range(runs)]
    wall = statistics.median(s[0] for s in samples)
    cpu = statistics.median(s[1] for s in samples)
    return {'wall_ms': round(wall), 'cpu_ms': round(cpu), 'cpu_to_target': round(cpu / TARGET_MS, 2)}


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    work = tempfile.mkdtemp(prefix='corvana-startup-')
    try:
        shutil.copy2(EXE, os.path.join(work, 'corvana'))  # its data folder lands beside it
        pdf = os.path.join(work, 'invoice.pdf')
        ldd = subprocess.run(['ldd', EXE], capture_output=True, text=True).stdout
        result = {
            'help': figures(lambda: whole_process(['--help']), runs),
            'headless_to_status': figures(lambda: headless_to_status(work), runs),
            'render_invoice_pdf': figures(lambda: whole_process(['render', INVOICE, '--pdf', pdf, '--quiet']), runs),
            'shared_libraries': len([l for l in ldd.splitlines() if '=>' in l]),
            'target_ms': TARGET_MS, 'runs': runs, 'load_average': round(os.getloadavg()[0], 1),
        }
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(json.dumps(result))


main()
