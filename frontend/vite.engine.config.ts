// Builds the engine for hosts without a window (frontend/headless) as one classic script, no imports
// and no workers, into ../dist-engine: beside dist/, so the shell embeds it but the HTTP server never
// serves it. JavaScriptCore of WebKitGTK 2.50 runs ES2022.
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';

// The dictionaries are large object literals, which JavaScriptCore builds several times slower than it
// parses the same data as JSON; as JSON.parse calls they take a fifth of the start-up time.
function dictionariesAsJson(): Plugin {
  return {
    name: 'corvana-dictionaries-as-json',
    enforce: 'post',
    transform(code, id) {
      if (!/[\\/]ui[\\/]i18n[\\/](nl|en|fr)\.ts$/.test(id)) return null;
      const declaration = /^export const (\w+) = /m.exec(code);
      // Only a module that is one plain exported literal is rewritten; anything else stays as it is.
      if (!declaration || /^(import|export)\b/m.test(code.slice(declaration.index + declaration[0].length))) return null;
      const value: unknown = new Function(code.slice(0, declaration.index) + 'return ' + code.slice(declaration.index + declaration[0].length))();
      return { code: `export const ${declaration[1]} = JSON.parse(${JSON.stringify(JSON.stringify(value))});\n`, map: null };
    },
  };
}

export default defineConfig({
  publicDir: false,
  plugins: [dictionariesAsJson()],
  build: {
    outDir: '../dist-engine',
    emptyOutDir: true,
    target: 'es2022',
    minify: true,
    reportCompressedSize: false,
    rollupOptions: {
      // The engine shares a few modules with the screens, which bring Preact and its signals along;
      // nothing here renders, so their start-up work is left out.
      // Each module's top level runs in a function of its own: JavaScriptCore compiles a hot start-up
      // loop (fflate's tables) together with its whole function, which for one bundle-wide function
      // costs more than the loop itself.
      output: { strictExecutionOrder: true },
      treeshake: { moduleSideEffects: (id: string) => !/[\\/]node_modules[\\/](preact|@preact)[\\/]/.test(id) },
    },
    lib: {
      entry: fileURLToPath(new URL('./headless/index.ts', import.meta.url)),
      formats: ['iife'],
      name: 'corvanaEngineBundle',
      fileName: () => 'engine.js',
    },
  },
});
