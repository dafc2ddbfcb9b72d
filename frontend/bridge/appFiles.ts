// Reading the front end's own files (the sample reports among the built files) from where the page
// came from: the shell's embedded files, or the web server without a shell. Every read resolves to the
// file's bytes or to an error result with the code "http" or "network"; nothing throws.

import { fail, type Result } from '../model/result';
import type { FetchFn } from './types';

/** The bytes of one of the front end's own files at `url`. */
export async function readAppFile(url: string, fetchFn: FetchFn = (...args) => fetch(...args)): Promise<Result<Uint8Array>> {
  try {
    const response = await fetchFn(url, {});
    if (!response.ok) return fail({ code: 'http', message: `${url} gaf HTTP ${response.status}` });
    return { ok: true, value: new Uint8Array(await response.arrayBuffer()) };
  } catch (error) {
    return fail({ code: 'network', message: `${url} niet bereikbaar: ${error instanceof Error ? error.message : String(error)}` });
  }
}
