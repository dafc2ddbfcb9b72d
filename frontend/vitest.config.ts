import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['{model,engine,preview,data,export,bridge,ui,templates,headless}/**/*.test.ts'],
    setupFiles: ['./ui/i18n/testSetup.ts'],
    testTimeout: 60_000,
    environment: 'node',
  },
});
