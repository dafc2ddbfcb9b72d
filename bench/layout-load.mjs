// Loads the layout engine and the renderers (frontend/engine/layout and engine/render) into plain Node
// for the layout-* bench scripts: rolldown, which the front end's Vite brings along, bundles the
// TypeScript into one ES module in a temporary folder, and that module is imported.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const frontend = fileURLToPath(new URL('../frontend/', import.meta.url));

/** `layoutReport` and `renderReport`, bundled. */
export async function loadLayout() {
  const require = createRequire(join(frontend, 'package.json'));
  const { rolldown } = await import(pathToFileURL(require.resolve('rolldown')).href);
  const dir = mkdtempSync(join(tmpdir(), 'corvana-layout-'));
  try {
    const entry = join(dir, 'entry.ts');
    writeFileSync(entry, [
      `export { layoutReport } from ${JSON.stringify(join(frontend, 'engine/layout/index.ts'))};`,
      `export { renderReport } from ${JSON.stringify(join(frontend, 'engine/render/index.ts'))};`,
    ].join('\n'));
    const bundle = await rolldown({ input: entry, cwd: frontend, logLevel: 'silent' });
    const { output } = await bundle.generate({ format: 'esm' });
    await bundle.close();
    const file = join(dir, 'layout.mjs');
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
