// Browser tests: the real `corvana` headless plus Debian's Chromium driven by
// playwright-core. Run by scripts/test.sh after the unit tests.
import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  resolve: { alias: { 'playwright-core': resolve(import.meta.dirname, 'node_modules/playwright-core') } },
  test: {
    root: resolve(import.meta.dirname, '../tests/e2e'),
    include: ['**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    // A loaded machine can take seconds where a quiet one takes milliseconds: poll long, never sleep.
    expect: { poll: { timeout: 15_000 } },
  },
});
