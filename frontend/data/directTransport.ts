// The "direct" transport: the page requests the source itself (through the bridge's GET), with the same
// time limit and body limit as the shell's proxy.

import { httpGet } from '../bridge/httpGet';
import { fail, ok } from '../model';
import { dataError } from './errors';
import { MAX_RESPONSE_BYTES, REQUEST_TIMEOUT_MS } from './limits';
import type { RestTransportFn } from './restTransport';

export function directTransport(fetchFn?: typeof fetch): RestTransportFn {
  return async ({ url, headers, signal }) => {
    const answer = await httpGet(url, { headers, signal, timeoutMs: REQUEST_TIMEOUT_MS, maxBytes: MAX_RESPONSE_BYTES }, fetchFn);
    if (!answer.ok) return fail(dataError(answer.error.code === 'invalid-response' ? 'invalid-response' : 'network', answer.error.message));
    return ok(answer.data);
  };
}
