import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['{model,engine,preview,data,export,bridge,ui}/**/*.test.ts'],
    environment: 'node',
  },
});
