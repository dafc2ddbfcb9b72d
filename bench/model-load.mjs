// Loads the report model (frontend/model/index.ts) and fflate into plain Node for the model-* bench
// scripts: rolldown, which the front end's Vite brings along, bundles the TypeScript into one ES module
// in a temporary folder, and that module is imported.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const frontend = fileURLToPath(new URL('../frontend/', import.meta.url));
const require = createRequire(join(frontend, 'package.json'));

/** The model's public API. */
export async function loadModel() {
  const { rolldown } = await import(pathToFileURL(require.resolve('rolldown')).href);
  const bundle = await rolldown({ input: join(frontend, 'model/index.ts'), logLevel: 'silent' });
  const { output } = await bundle.generate({ format: 'esm' });
  await bundle.close();
  const dir = mkdtempSync(join(tmpdir(), 'corvana-model-'));
  try {
    const file = join(dir, 'model.mjs');
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** fflate as the front end resolves it, for the peer figures. */
export async function loadFflate() {
  return import(pathToFileURL(require.resolve('fflate')).href);
}
