// The two ways a REST page is requested. "direct" fetches from the page itself, gives up after 30
// seconds or when the caller aborts, and reads at most 10 MiB as the shell's proxy does; "proxy" hands the request to the shell's data-source proxy
// through the shell client, whose answer carries the upstream status and body.

import { decodeBase64, fail, ok, type Result } from '../model';
import { dataError, type DataError } from './errors';
import { MAX_RESPONSE_BYTES, REQUEST_TIMEOUT_MS } from './limits';

export interface RestRequest {
  url: string;
  headers: Record<string, string>;
  signal?: AbortSignal;
}

/** The upstream status and, for a 2xx answer, the body text. */
export interface RestAnswer {
  status: number;
  body: string;
}

export type RestTransportFn = (request: RestRequest) => Promise<Result<RestAnswer, DataError>>;

/** The body the shell's proxy endpoint takes. */
export interface ProxyRequest {
  url: string;
  method: 'GET';
  headers: Record<string, string>;
  timeoutMs: number;
}

/** The proxy endpoint's answer. */
export interface ProxyAnswer {
  status: number;
  headers: Record<string, string>;
  body: string;
  encoding: 'utf8' | 'base64';
}

/** What every shell-client call resolves to. */
export type ClientResult<T> =
  | { ok: true; data: T }
  | { ok: false; error: { code: string; status?: number; message: string } };

/** The shell client's `proxy` call. */
export type ProxyCall = (request: ProxyRequest) => Promise<ClientResult<ProxyAnswer>>;

const isSuccess = (status: number) => status >= 200 && status <= 299;

function reasonOf(error: unknown): string {
  if (!(error instanceof Error)) return String(error);
  // Node's fetch says only "fetch failed" and keeps the cause (refused, unresolved, ...) beside it.
  const cause = (error as { cause?: unknown }).cause;
  return cause instanceof Error && cause.message ? `${error.message}: ${cause.message}` : error.message;
}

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

function utf8OfBase64(body: string): string {
  const bytes = decodeBase64(body);
  if (!bytes) return body;
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return body;
  }
}

export function proxyTransport(proxy: ProxyCall): RestTransportFn {
  return async ({ url, headers, signal }) => {
    if (signal?.aborted) return fail(dataError('network', reasonOf(signal.reason)));
    const answer = await proxy({ url, method: 'GET', headers, timeoutMs: REQUEST_TIMEOUT_MS });
    if (!answer.ok) {
      return fail(dataError(answer.error.status === 400 ? 'invalid-config' : 'network', answer.error.message));
    }
    if (signal?.aborted) return fail(dataError('network', reasonOf(signal.reason)));
    const { status, body, encoding } = answer.data;
    return ok({ status, body: encoding === 'base64' ? utf8OfBase64(body) : body });
  };
}
