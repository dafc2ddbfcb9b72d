// One request to the shell and the reading of its answer into a client result. Nothing here throws: a
// failed transport, an error status and a malformed answer each become their own error code.

import type { Shape } from './shapes';
import { isObject } from './shapes';
import type { ClientError, ClientResult, FetchFn } from './types';

export const failure = (error: ClientError): { ok: false; error: ClientError } => ({ ok: false, error });

/** Calls the transport and checks the answer against `shape`; `label` names the answer in the message. */
export async function requestJson<T>(
  fetchFn: FetchFn, url: string, init: RequestInit, shape: Shape<T>, label: string,
): Promise<ClientResult<T>> {
  let response: Response;
  try {
    response = await fetchFn(url, init);
  } catch (error) {
    return failure({ code: 'network', message: messageOf(error) });
  }
  const value = parseBody(await readText(response));
  if (response.status < 200 || response.status > 299) {
    const shellMessage = isObject(value) && typeof value.error === 'string' ? value.error : undefined;
    return failure({ code: 'http', status: response.status, message: shellMessage ?? `HTTP ${response.status}` });
  }
  if (!shape(value)) return failure({ code: 'invalid-response', message: `Ongeldige response voor ${label}` });
  return { ok: true, data: value };
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

async function readText(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch {
    return '';
  }
}

// An empty or unparsable body leaves no value, which no shape accepts.
function parseBody(text: string): unknown {
  if (text === '') return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
