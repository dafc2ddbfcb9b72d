// The "direct" transport: the page fetches the source itself, gives up after 30 seconds or when the
// caller aborts, and reads at most 10 MiB of a body, as the shell's proxy does.

import { fail, ok } from '../model';
import { dataError } from './errors';
import { MAX_RESPONSE_BYTES, REQUEST_TIMEOUT_MS } from './limits';
import { isSuccess, reasonOf, type RestTransportFn } from './restTransport';

/** The body as UTF-8 text, or undefined once it grows past the limit (the rest is not read). */
async function limitedText(response: Response): Promise<string | undefined> {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const chunks: Uint8Array[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > MAX_RESPONSE_BYTES) {
      await reader.cancel().catch(() => undefined);
      return undefined;
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.byteLength; }
  return new TextDecoder().decode(bytes);
}

// Called through a wrapper: a browser's fetch refuses to run detached from its window.
const platformFetch: typeof fetch = (input, init) => globalThis.fetch(input, init);

export function directTransport(fetchFn: typeof fetch = platformFetch): RestTransportFn {
  return async ({ url, headers, signal }) => {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(new Error(`Timeout na ${REQUEST_TIMEOUT_MS} ms`)), REQUEST_TIMEOUT_MS);
    const abort = () => controller.abort(signal?.reason);
    if (signal?.aborted) abort();
    else signal?.addEventListener('abort', abort, { once: true });
    try {
      let response: Response;
      try {
        response = await fetchFn(url, { method: 'GET', headers, signal: controller.signal });
      } catch (error) {
        return fail(dataError('network', reasonOf(error)));
      }
      if (!isSuccess(response.status)) {
        await response.body?.cancel().catch(() => undefined);
        return ok({ status: response.status, body: '' });
      }
      try {
        const body = await limitedText(response);
        return body === undefined ? fail(dataError('invalid-response', 'respons groter dan 10 MB')) : ok({ status: response.status, body });
      } catch {
        return fail(dataError('network', `Response afgebroken (timeout ${REQUEST_TIMEOUT_MS} ms)`));
      }
    } finally {
      clearTimeout(timer);
      signal?.removeEventListener('abort', abort);
    }
  };
}
