// The open report rendered to a PDF by the shell's own engine, the bytes answered to the page. A page
// in an ordinary browser cannot reach the files the shell writes into its datasets folder, so it asks
// for the bytes and hands them to the browser's download instead.

import { defaultBaseUrl } from './baseUrl';
import { failure } from './request';
import type { ClientResult, FetchFn } from './types';
import type { ReportDocument, Scalar } from '../model';

/** The PDF of `doc` with the parameter values `params`; the shell's message when it refuses. */
export async function renderPdfOnShell(doc: ReportDocument, params: Readonly<Record<string, Scalar>>,
  fetchFn: FetchFn = (input, init) => globalThis.fetch(input, init), baseUrl = defaultBaseUrl()): Promise<ClientResult<Uint8Array>> {
  let response: Response;
  try {
    response = await fetchFn(`${baseUrl}/api/render`, {
      method: 'POST', headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ format: 'pdf', doc, datasets: [], params }),
    });
  } catch (error) {
    return failure({ code: 'network', message: error instanceof Error ? error.message : String(error) });
  }
  const bytes = new Uint8Array(await response.arrayBuffer().catch(() => new ArrayBuffer(0)));
  if (response.status < 200 || response.status > 299) {
    let message = `HTTP ${response.status}`;
    try { message = String(JSON.parse(new TextDecoder().decode(bytes)).error ?? message); } catch { /* the status says it */ }
    return failure({ code: 'http', status: response.status, message });
  }
  // A PDF starts with "%PDF"; anything else is no answer this page can use.
  const isPdf = bytes.length > 4 && bytes[0] === 0x25 && bytes[1] === 0x50 && bytes[2] === 0x44 && bytes[3] === 0x46;
  return isPdf ? { ok: true, data: bytes } : failure({ code: 'invalid-response', message: 'Ongeldige response voor render' });
}
