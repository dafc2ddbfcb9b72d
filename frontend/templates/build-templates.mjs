// Rebuilds the starter templates, the sample reports and the application's icons from
// templates/sources/: rolldown (which Vite brings along) bundles the TypeScript sources into one ES
// module in a temporary folder, which is imported and asked for its files. Run: node templates/build-templates.mjs
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const frontend = fileURLToPath(new URL('../', import.meta.url));

async function loadSources() {
  const require = createRequire(join(frontend, 'package.json'));
  const { rolldown } = await import(pathToFileURL(require.resolve('rolldown')).href);
  const bundle = await rolldown({ input: join(frontend, 'templates/sources/index.ts'), logLevel: 'silent' });
  const { output } = await bundle.generate({ format: 'esm' });
  await bundle.close();
  const dir = mkdtempSync(join(tmpdir(), 'corvana-templates-'));
  try {
    const file = join(dir, 'sources.mjs');
    writeFileSync(file, output[0].code);
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const { buildOutputs } = await loadSources();
for (const [path, bytes] of buildOutputs()) {
  const target = join(frontend, path);
  mkdirSync(dirname(target), { recursive: true });
  writeFileSync(target, bytes);
  console.log(`${path} ${bytes.length}`);
}
