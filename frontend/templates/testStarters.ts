// Loading every starter in Node: container starters are read from disk under the path their URL names,
// and every render uses one fixed instant, so the tests see the same pages each run.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { ReportDocument, Result } from '../model';
import { loadStarter, STARTERS, type StarterId } from './starters';

const FRONTEND = fileURLToPath(new URL('..', import.meta.url));
export const RENDER_NOW = Date.UTC(2025, 2, 14, 9, 30);

/** The bytes of a front-end file by its URL path ("/templates/samples/invoice.cvn"). */
export async function readFromDisk(url: string): Promise<Result<Uint8Array>> {
  try {
    return { ok: true, value: new Uint8Array(readFileSync(`${FRONTEND}${url.replace(/^\/+/, '').split('?')[0]}`)) };
  } catch (error) {
    return { ok: false, error: { code: 'network', message: (error as Error).message } };
  }
}

/** Every starter's document, in list order; fails the calling test when one does not load. */
export async function loadAllStarters(): Promise<[StarterId, ReportDocument][]> {
  const loaded: [StarterId, ReportDocument][] = [];
  for (const { id } of STARTERS) {
    const result = await loadStarter(id, readFromDisk);
    if (!result.ok) throw new Error(`${id}: ${result.error.code} ${result.error.message}`);
    loaded.push([id, result.value]);
  }
  return loaded;
}
