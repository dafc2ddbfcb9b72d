// Builds the front end into ../dist, which the shell's build embeds as its asset table. The service
// worker ("/sw.js") is generated here but registered only by pages served off loopback.
import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';
import { VitePWA } from 'vite-plugin-pwa';
import { startDictionaryPreload } from './startDictionaryPreload';

export default defineConfig({
  plugins: [
    preact(),
    startDictionaryPreload(),
    VitePWA({
      // The page registers the worker itself and offers the reload when an update waits.
      injectRegister: false,
      registerType: 'prompt',
      // The web manifest is kept in public/.
      manifest: false,
      filename: 'sw.js',
      workbox: {
        globPatterns: ['**/*.{js,css,html,svg,png,webmanifest}'],
        cleanupOutdatedCaches: true,
      },
    }),
  ],
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    reportCompressedSize: false,
  },
  worker: { format: 'es' },
});
