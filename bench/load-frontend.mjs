// Loads front-end modules into plain Node for the benchmark and fuzz scripts:
// rolldown, which the front end's Vite brings along, bundles the TypeScript into one
// ES module in a temporary folder, and that module is imported.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const frontend = fileURLToPath(new URL('../frontend/', import.meta.url));
export const frontendRequire = createRequire(join(frontend, 'package.json'));

/** Bundles `frontend/<entry>` (one or several, re-exported together) and imports the result. */
export async function loadFrontend(...entries) {
  const { rolldown } = await import(pathToFileURL(frontendRequire.resolve('rolldown')).href);
  const dir = mkdtempSync(join(tmpdir(), 'corvana-bench-'));
  try {
    const input = join(dir, 'entry.ts');
    writeFileSync(input, entries.map((e) => `export * from ${JSON.stringify(join(frontend, e))};`).join('\n'));
    const bundle = await rolldown({ input, cwd: frontend, platform: 'browser', logLevel: 'silent' });
    const { output } = await bundle.generate({ format: 'esm' });
    await bundle.close();
    const file = join(dir, 'module.mjs');
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
