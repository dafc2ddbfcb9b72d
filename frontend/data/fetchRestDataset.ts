// Fetching a REST source into a dataset of kind "rest": pages one after another until the source runs
// dry, repeats itself or the page limit is reached; rows flattened, fields made safe and typed. Any
// failure ends the fetch and nothing of it is kept. The credential is only ever sent, never kept.

import { fail, newRestDatasetId, ok, type Dataset, type RestSource, type Result, type Row, type Scalar } from '../model';
import { directTransport } from './directTransport';
import { dataError, type DataError } from './errors';
import { flattenRow, isJsonObject } from './flattenRow';
import { inferTypes } from './inferTypes';
import { DEFAULT_PAGE_SIZE, MAX_PAGES, MAX_PAGE_SIZE } from './limits';
import { proxyTransport } from './proxyTransport';
import { authHeaders } from './restHeaders';
import { restPageUrl } from './restPageUrl';
import { isSuccess, type ProxyCall, type RestTransportFn } from './restTransport';
import { redact } from './redact';
import { followRootPath } from './rootPath';
import { safeColumns } from './safeFieldIds';

export interface RestFetchOptions {
  credential?: string;
  /** Rows per page; at most 1000, 100 when absent. */
  limit?: number;
  firstPageOnly?: boolean;
  id?: string;
  name?: string;
  transport?: 'direct' | 'proxy';
  /** The shell client's proxy call, for the "proxy" transport. */
  proxy?: ProxyCall;
  /** The fetch of the "direct" transport; the platform's own by default. */
  fetchFn?: typeof fetch;
  signal?: AbortSignal;
  /** Called after each page that added rows, with its number and the rows so far. */
  onPage?: (page: number, rowCount: number) => void;
}

type Flat = Map<string, Scalar>;

/** The host of an http(s) base address, or the failure; a user name or password in it would be stored. */
function baseHost(baseUrl: string): Result<string, DataError> {
  let url: URL;
  try {
    url = new URL(baseUrl);
  } catch {
    return fail(dataError('invalid-config', 'Voer een geldige http(s)-URL in'));
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return fail(dataError('invalid-config', 'Voer een geldige http(s)-URL in'));
  if (url.username || url.password) {
    return fail(dataError('invalid-config', 'geen gebruikersnaam of wachtwoord in de URL; gebruik auth basic'));
  }
  return ok(url.hostname);
}

function transportOf(options: RestFetchOptions): RestTransportFn {
  if (options.transport !== 'proxy') return directTransport(options.fetchFn);
  if (!options.proxy) throw new Error('fetchRestDataset: the proxy transport needs the shell client\'s proxy call');
  return proxyTransport(options.proxy);
}

/** The row objects of one page body, or the failure it stands for. */
function pageRows(body: string, rootPath: string | undefined): Result<unknown[], DataError> {
  let top: unknown;
  try {
    top = JSON.parse(body);
  } catch (error) {
    return fail(dataError('invalid-response', `Response is geen JSON: ${error instanceof Error ? error.message : String(error)}`));
  }
  let target = top;
  if (rootPath) {
    const at = followRootPath(top, rootPath);
    if (!at.found) return fail(dataError('invalid-response', `rootPath '${rootPath}' niet gevonden (bij '${at.segment}')`));
    target = at.value;
  }
  const issues = Array.isArray(target) ? target.filter(row => !isJsonObject(row)).length : 1;
  if (issues > 0) return fail(dataError('invalid-response', `Response bevat geen rijen-array van objecten (${issues} issues)`));
  return ok(target as unknown[]);
}

/** Fields from the member names in order of first appearance, and the rows keyed by their ids. */
function typedDataset(flat: readonly Flat[]): Pick<Dataset, 'fields' | 'rows'> {
  const names = new Map<string, number>();
  for (const members of flat) for (const name of members.keys()) if (!names.has(name)) names.set(name, names.size);
  const columns = safeColumns([...names.keys()]);
  const ids = [...names.keys()].map(name => columns[names.get(name)!].id);
  const rows = flat.map(members => {
    const row: Row = {};
    for (const [name, value] of members) row[ids[names.get(name)!]] = value;
    return row;
  });
  return inferTypes(rows, columns);
}

async function fetchPages(source: RestSource, options: RestFetchOptions, headers: Record<string, string>): Promise<Result<Flat[], DataError>> {
  const transport = transportOf(options);
  const requested = options.limit !== undefined && options.limit >= 1 ? Math.floor(options.limit) : DEFAULT_PAGE_SIZE;
  const size = Math.min(MAX_PAGE_SIZE, requested);
  const lastPage = source.paging === 'none' || options.firstPageOnly ? 1 : MAX_PAGES;
  const rows: Flat[] = [];
  let previous: string | undefined;
  for (let page = 1; page <= lastPage; page++) {
    const answer = await transport({ url: restPageUrl(source, page, size), headers, signal: options.signal });
    if (!answer.ok) return answer;
    const { status, body } = answer.value;
    if (!isSuccess(status)) return fail(dataError('http', `HTTP ${status}`, status));
    const found = pageRows(body, source.rootPath);
    if (!found.ok) return found;
    // A server that ignores paging sends the same page again; that page adds nothing.
    const text = JSON.stringify(found.value);
    if (found.value.length === 0 || text === previous) break;
    previous = text;
    for (const row of found.value) rows.push(flattenRow(row as Record<string, unknown>));
    options.onPage?.(page, rows.length);
    if (found.value.length < size) break;
  }
  return ok(rows);
}

/** The source as the document may keep it: without a credential. */
export function storedRestSource(source: RestSource): RestSource {
  const { credential: _dropped, ...kept } = source;
  return kept;
}

export async function fetchRestDataset(source: RestSource, options: RestFetchOptions = {}): Promise<Result<Dataset, DataError>> {
  const host = baseHost(source.baseUrl);
  if (!host.ok) return host;
  const headers = authHeaders(source, options.credential);
  if (!headers.ok) return headers;
  const pages = await fetchPages(source, options, headers.value);
  if (!pages.ok) {
    const secrets = [options.credential ?? '', ...Object.values(headers.value)];
    return fail({ ...pages.error, message: redact(pages.error.message, secrets) });
  }
  return ok({
    id: options.id ?? newRestDatasetId(),
    name: options.name ?? host.value,
    kind: 'rest',
    ...typedDataset(pages.value),
    source: storedRestSource(source),
  });
}
