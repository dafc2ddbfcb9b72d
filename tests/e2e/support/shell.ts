// Starts the built shell headless in a fresh temporary folder and a headless
// Chromium that talks to it. The port comes from the shell's first status line.
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium, type Browser } from 'playwright-core';

export const repoRoot = resolve(import.meta.dirname, '../../..');

export interface RunningShell {
  dir: string;
  port: number;
  url: string;
  lines: string[];
  process: ChildProcessWithoutNullStreams;
  send(line: string): void;
  waitForLine(prefix: string, timeoutMs?: number): Promise<string>;
  stop(): Promise<number | null>;
}

// Shells still running when a test file's process ends (a setup that failed before its afterAll could stop
// them) go with it rather than outliving the run.
const running = new Set<ChildProcessWithoutNullStreams>();
process.once('exit', () => running.forEach((child) => child.kill('SIGKILL')));

export async function startShell(options: { dir?: string; args?: string[]; env?: Record<string, string> } = {}): Promise<RunningShell> {
  const dir = options.dir ?? mkdtempSync(join(tmpdir(), 'corvana-e2e-'));
  // CORVANA_BIN points at another build of the shell, such as a developer's own build folder.
  copyFileSync(process.env.CORVANA_BIN ?? join(repoRoot, 'build/corvana'), join(dir, 'corvana'));
  const child = spawn(join(dir, 'corvana'), options.args ?? [], {
    env: { ...process.env, CORVANA_HEADLESS: '1', ...options.env },
  });
  running.add(child);
  child.once('exit', () => running.delete(child));
  const lines: string[] = [];
  const waiters: Array<() => void> = [];
  let partial = '';
  child.stdout.on('data', (chunk: Buffer) => {
    partial += chunk.toString('utf8');
    let end: number;
    while ((end = partial.indexOf('\n')) >= 0) {
      lines.push(partial.slice(0, end));
      partial = partial.slice(end + 1);
    }
    waiters.splice(0).forEach((wake) => wake());
  });
  const taken = new Set<number>();
  const waitForLine = async (prefix: string, timeoutMs = 10_000): Promise<string> => {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const i = lines.findIndex((l, n) => !taken.has(n) && l.startsWith(prefix));
      if (i >= 0) {
        taken.add(i);
        return lines[i];
      }
      const left = deadline - Date.now();
      if (left <= 0) throw new Error(`no "${prefix}" line from the shell; got:\n${lines.join('\n')}`);
      await new Promise<void>((wake) => {
        waiters.push(wake);
        setTimeout(wake, left);
      });
    }
  };
  let status: string;
  try {
    status = await waitForLine('status: http://127.0.0.1:');
  } catch (error) {
    // A shell that never said where it listens would hold its folder's instance for the next test file.
    child.kill('SIGKILL');
    throw error;
  }
  const port = Number(status.slice('status: http://127.0.0.1:'.length));
  return {
    dir,
    port,
    url: `http://127.0.0.1:${port}`,
    lines,
    process: child,
    send: (line) => child.stdin.write(line + '\n'),
    waitForLine,
    stop: async () => {
      const exited = new Promise<number | null>((done) => child.once('exit', (code) => done(code)));
      child.stdin.write('close\n');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      const code = await exited;
      clearTimeout(timer);
      if (!options.dir) rmSync(dir, { recursive: true, force: true });
      return code;
    },
  };
}

export async function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic',
    ],
  });
}
