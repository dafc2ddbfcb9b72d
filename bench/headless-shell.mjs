// Starts the built shell headless in a folder for the browser benchmarks; the port comes from its first
// status line. CORVANA_BIN points at another build of the shell, such as a developer's own.
import { spawn } from 'node:child_process';
import { copyFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
export const shellBinary = process.env.CORVANA_BIN ?? join(root, 'build/corvana');

export async function startShell(dir, args) {
  copyFileSync(shellBinary, join(dir, 'corvana'));
  const child = spawn(join(dir, 'corvana'), args, { env: { ...process.env, CORVANA_HEADLESS: '1' } });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/^status: http:\/\/127\.0\.0\.1:(\d+)$/m);
      if (m) resolve(Number(m[1]));
    });
    child.once('exit', () => reject(new Error(`the shell ended early:\n${text}`)));
  });
  return { child, url: `http://127.0.0.1:${port}`, stop: () => { child.stdin.write('close\n'); } };
}
