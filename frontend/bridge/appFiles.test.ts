import { describe, expect, test } from 'vitest';
import { readAppFile } from './appFiles';
import type { FetchFn } from './types';

describe('readAppFile', () => {
  test.each<[string, FetchFn, unknown]>([
    ['the bytes of a file', async () => new Response(new Uint8Array([1, 2, 3])), { ok: true, value: new Uint8Array([1, 2, 3]) }],
    ['an error status', async () => new Response('weg', { status: 404 }),
      { ok: false, error: { code: 'http', message: '/assets/a.cvn gaf HTTP 404' } }],
    ['a failed transport', async () => { throw new TypeError('Failed to fetch'); },
      { ok: false, error: { code: 'network', message: '/assets/a.cvn niet bereikbaar: Failed to fetch' } }],
    ['a body that breaks off', async () => ({ ok: true, arrayBuffer: () => Promise.reject(new Error('afgebroken')) }) as unknown as Response,
      { ok: false, error: { code: 'network', message: '/assets/a.cvn niet bereikbaar: afgebroken' } }],
  ])('%s', async (_, fetchFn, want) => expect(await readAppFile('/assets/a.cvn', fetchFn)).toEqual(want));
});
