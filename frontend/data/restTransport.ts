// How a REST page is requested: a transport takes the address, headers and abort signal and answers with
// the upstream status and body text, or a failure. Two exist: "direct" and "proxy" (through the shell).

import type { ClientResult, ProxyAnswer, ProxyRequestBody } from '../bridge/types';
import type { Result } from '../model';
import type { DataError } from './errors';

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

/** The shell client's `proxy` call. */
export type ProxyCall = (request: ProxyRequestBody) => Promise<ClientResult<ProxyAnswer>>;

export const isSuccess = (status: number): boolean => status >= 200 && status <= 299;

/** The reason of a failed or aborted request, as the platform gives it. */
export { failureReason as reasonOf } from '../bridge/httpGet';
