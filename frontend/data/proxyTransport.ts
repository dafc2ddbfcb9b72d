// The "proxy" transport: the request goes to the shell's data-source proxy through the shell client,
// whose answer carries the upstream status and the body as text or as Base64.

import { decodeBase64, fail, ok } from '../model';
import { dataError } from './errors';
import { REQUEST_TIMEOUT_MS } from './limits';
import { reasonOf, type ProxyCall, type RestTransportFn } from './restTransport';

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
