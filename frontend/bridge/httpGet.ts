// One GET from the page itself, for a data source that the page may reach directly: gives up after the
// time limit or when the caller aborts, and reads at most `maxBytes` of the body (the rest is never read).
// It resolves to a client result; nothing here throws.

import type { ClientResult } from './types';

export interface HttpGetOptions {
  headers: Record<string, string>;
  signal?: AbortSignal;
  timeoutMs: number;
  maxBytes: number;
}

/** The status and, for a 2xx answer, the body text (empty for any other status). */
export interface HttpGetAnswer {
  status: number;
  body: string;
}

// Called through a wrapper: a browser's fetch refuses to run detached from its window.
const platformFetch: typeof fetch = (input, init) => globalThis.fetch(input, init);

const isSuccess = (status: number): boolean => status >= 200 && status <= 299;

/** The reason of a failed or aborted request, as the platform gives it. */
export function failureReason(error: unknown): string {
  if (!(error instanceof Error)) return String(error);
  // Node's fetch says only "fetch failed" and keeps the cause (refused, unresolved, ...) beside it.
  const cause = (error as { cause?: unknown }).cause;
  return cause instanceof Error && cause.message ? `${error.message}: ${cause.message}` : error.message;
}

/** The body as UTF-8 text, or undefined once it grows past `maxBytes`. */
async function limitedText(response: Response, maxBytes: number): Promise<string | undefined> {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const chunks: Uint8Array[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > maxBytes) {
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

export async function httpGet(url: string, options: HttpGetOptions, fetchFn: typeof fetch = platformFetch): Promise<ClientResult<HttpGetAnswer>> {
  const { headers, signal, timeoutMs, maxBytes } = options;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(new Error(`Timeout na ${timeoutMs} ms`)), timeoutMs);
  const abort = () => controller.abort(signal?.reason);
  if (signal?.aborted) abort();
  else signal?.addEventListener('abort', abort, { once: true });
  try {
    let response: Response;
    try {
      response = await fetchFn(url, { method: 'GET', headers, signal: controller.signal });
    } catch (error) {
      return { ok: false, error: { code: 'network', message: failureReason(error) } };
    }
    if (!isSuccess(response.status)) {
      await response.body?.cancel().catch(() => undefined);
      return { ok: true, data: { status: response.status, body: '' } };
    }
    try {
      const body = await limitedText(response, maxBytes);
      return body === undefined
        ? { ok: false, error: { code: 'invalid-response', message: 'respons groter dan 10 MB' } }
        : { ok: true, data: { status: response.status, body } };
    } catch {
      return { ok: false, error: { code: 'network', message: `Response afgebroken (timeout ${timeoutMs} ms)` } };
    }
  } finally {
    clearTimeout(timer);
    signal?.removeEventListener('abort', abort);
  }
}
