// Runs the template tests on their own: npx vitest run --config templates/vitest.config.ts
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  root: fileURLToPath(new URL('..', import.meta.url)),
  test: { include: ['templates/**/*.test.ts'], environment: 'node' },
});
