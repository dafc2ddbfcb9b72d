// The model's public API and fflate as the front end resolves it, for the model benchmark.
import { pathToFileURL } from 'node:url';
import { frontendRequire, loadFrontend } from './load-frontend.mjs';

export const loadModel = () => loadFrontend('model/index.ts');

export async function loadFflate() {
  return import(pathToFileURL(frontendRequire.resolve('fflate')).href);
}
