// Builds the engine for hosts without a window (frontend/headless) as one classic script, no imports
// and no workers, into ../dist-engine: beside dist/, so the shell embeds it but the HTTP server never
// serves it. JavaScriptCore of WebKitGTK 2.50 runs ES2022.
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

export default defineConfig({
  publicDir: false,
  build: {
    outDir: '../dist-engine',
    emptyOutDir: true,
    target: 'es2022',
    minify: true,
    reportCompressedSize: false,
    lib: {
      entry: fileURLToPath(new URL('./headless/index.ts', import.meta.url)),
      formats: ['iife'],
      name: 'corvanaEngineBundle',
      fileName: () => 'engine.js',
    },
  },
});
