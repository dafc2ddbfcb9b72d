// Loads the expression engine (frontend/engine/expr/index.ts) into plain Node for the expr-* bench
// and fuzz scripts: rolldown, which the front end's Vite brings along, bundles the TypeScript into
// one ES module in a temporary folder, and that module is imported.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const frontend = fileURLToPath(new URL('../frontend/', import.meta.url));

/** Bundles and imports the engine's public API. */
export async function loadExpr() {
  const require = createRequire(join(frontend, 'package.json'));
  const { rolldown } = await import(pathToFileURL(require.resolve('rolldown')).href);
  const bundle = await rolldown({ input: join(frontend, 'engine/expr/index.ts'), logLevel: 'silent' });
  const { output } = await bundle.generate({ format: 'esm' });
  await bundle.close();
  const dir = mkdtempSync(join(tmpdir(), 'corvana-expr-'));
  try {
    const file = join(dir, 'expr.mjs');
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
