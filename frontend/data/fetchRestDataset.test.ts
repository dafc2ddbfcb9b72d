import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import type { RestSource } from '../model';
import { fetchRestDataset } from './fetchRestDataset';
import type { ProxyAnswer, ProxyRequestBody } from '../bridge/types';
import type { ProxyCall } from './restTransport';

// A small REST server: /items serves `total` numbered rows with offset/limit or page/pageSize paging,
// /same ignores paging, and the other paths answer the way broken servers do.
const seen: { url: string; authorization?: string; token?: string }[] = [];
const numbered = (from: number, count: number) => Array.from({ length: count }, (_, i) => ({ n: from + i, meta: { tag: `t${from + i}` } }));

function answer(request: IncomingMessage): { status: number; type?: string; body: string } {
  const url = new URL(request.url ?? '/', 'http://x');
  const q = (name: string) => Number(url.searchParams.get(name));
  const total = Number(url.searchParams.get('total') ?? 237);
  switch (url.pathname) {
    case '/items': {
      const offset = url.searchParams.has('offset') ? q('offset') : (q('page') - 1) * q('pageSize');
      const limit = url.searchParams.has('limit') ? q('limit') : q('pageSize');
      return { status: 200, body: JSON.stringify({ data: numbered(offset, Math.max(0, Math.min(limit, total - offset))) }) };
    }
    case '/same': return { status: 200, body: JSON.stringify(numbered(0, 100)) };
    case '/nested': return { status: 200, body: '[{"a":{"b":1,"c":{"d":[1,2]}},"a.b":0}]' };
    case '/echo': return { status: 200, type: 'text/plain', body: `you sent ${request.headers.authorization}` };
    case '/html': return { status: 200, type: 'text/html', body: '<html>not json</html>' };
    case '/missing': return { status: 404, body: '{"error":"nope"}' };
    case '/broken': return { status: 503, body: '' };
    case '/scalars': return { status: 200, body: '[1,{"a":1},"x"]' };
    case '/object': return { status: 200, body: '{"rows":[{"a":1}]}' };
    default: return { status: 500, body: '' };
  }
}

let server: Server;
let base = '';
beforeAll(async () => {
  server = createServer((request, response) => {
    seen.push({ url: request.url ?? '', authorization: request.headers.authorization, token: request.headers['x-token'] as string | undefined });
    if (request.url === '/cut') {
      // Promises more than it sends, then hangs up: the body cannot be read to its end.
      response.writeHead(200, { 'content-type': 'application/json', 'content-length': '1000' });
      response.write('[{"a":');
      setTimeout(() => response.destroy(), 20);
      return;
    }
    if (request.url === '/slow') return;
    if (request.url === '/huge') {
      // Eleven chunks of 1 MiB: more than a response may be.
      response.writeHead(200, { 'content-type': 'application/json' });
      const chunk = Buffer.alloc(1 << 20, 32);
      for (let i = 0; i < 11; i++) response.write(chunk);
      response.end('[]');
      return;
    }
    const { status, type, body } = answer(request);
    response.writeHead(status, { 'content-type': type ?? 'application/json' });
    response.end(body);
  });
  await new Promise<void>(resolve => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});
afterAll(() => { server.closeAllConnections(); server.close(); });

const source = (path: string, more: Partial<RestSource> = {}): RestSource =>
  ({ kind: 'rest', baseUrl: `${base}${path}`, auth: 'none', paging: 'none', ...more });
const requestsDuring = async (run: () => Promise<unknown>) => {
  seen.length = 0;
  await run();
  return seen.map(s => s.url);
};

describe('paging', () => {
  test('offset paging asks page after page until a short page, and flattens nested members', async () => {
    let result: Awaited<ReturnType<typeof fetchRestDataset>> | undefined;
    const progress: number[][] = [];
    const urls = await requestsDuring(async () => {
      result = await fetchRestDataset(source('/items', { paging: 'offset', rootPath: 'data' }), { onPage: (p, n) => progress.push([p, n]) });
    });
    expect(urls).toEqual(['/items?offset=0&limit=100', '/items?offset=100&limit=100', '/items?offset=200&limit=100']);
    expect(progress).toEqual([[1, 100], [2, 200], [3, 237]]);
    if (!result?.ok) throw new Error('fetch failed');
    expect(result.value.rows).toHaveLength(237);
    expect(result.value.fields).toEqual([{ id: 'n', label: 'n', type: 'number' }, { id: 'meta_tag', label: 'meta.tag', type: 'string' }]);
    expect(result.value.rows[236]).toEqual({ n: 236, meta_tag: 't236' });
    expect(result.value).toMatchObject({ kind: 'rest', name: '127.0.0.1', source: { baseUrl: `${base}/items` } });
    expect(result.value.id).toMatch(/^rest-[0-9a-f-]{36}$/);
  });

  test.each([
    ['page paging, an existing query, page size capped at 1000', ['/items?total=1500', { paging: 'page', rootPath: 'data' }], { limit: 5000 },
      ['/items?total=1500&page=1&pageSize=1000', '/items?total=1500&page=2&pageSize=1000'], 1500],
    ['a page that ends exactly on the size, then an empty page', ['/items?total=200', { paging: 'offset', rootPath: 'data' }], {},
      ['/items?total=200&offset=0&limit=100', '/items?total=200&offset=100&limit=100', '/items?total=200&offset=200&limit=100'], 200],
    ['a server that ignores paging', ['/same', { paging: 'offset' }], {},
      ['/same?offset=0&limit=100', '/same?offset=100&limit=100'], 100],
    ['no paging', ['/same', {}], {}, ['/same'], 100],
    ['only the first page', ['/items', { paging: 'offset', rootPath: 'data' }], { firstPageOnly: true, limit: 20 },
      ['/items?offset=0&limit=20'], 20],
  ] as const)('%s', async (_, [path, more], options, wantUrls, wantRows) => {
    let rows = -1;
    const urls = await requestsDuring(async () => {
      const result = await fetchRestDataset(source(path, more), options);
      rows = result.ok ? result.value.rows.length : -1;
    });
    expect(urls).toEqual(wantUrls);
    expect(rows).toBe(wantRows);
  });

  test('nested objects become dotted members, arrays their JSON text', async () => {
    const result = await fetchRestDataset(source('/nested'), { name: 'Geneste', id: 'ds-nest' });
    expect(result.ok && result.value).toMatchObject({
      id: 'ds-nest', name: 'Geneste',
      fields: [{ id: 'a_b', label: 'a.b', type: 'number' }, { id: 'a_c_d', label: 'a.c.d', type: 'string' }],
      rows: [{ a_b: 0, a_c_d: '[1,2]' }],
    });
  });
});

describe('authentication', () => {
  test.each([
    [{ auth: 'basic' }, 'Aladdin:open sesame', { authorization: 'Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==' }],
    [{ auth: 'basic' }, 'zoë:pässword', { authorization: `Basic ${Buffer.from('zoë:pässword', 'latin1').toString('base64')}` }],
    [{ auth: 'bearer' }, 'abc.def', { authorization: 'Bearer abc.def' }],
    [{ auth: 'header', authHeaderName: 'X-Token' }, 'secret', { token: 'secret' }],
    [{ auth: 'header', authHeaderName: 'X-Token' }, undefined, { token: '' }],
  ] as const)('%j sends the credential', async (auth, credential, want) => {
    seen.length = 0;
    const result = await fetchRestDataset(source('/same', auth), { credential });
    expect(result.ok).toBe(true);
    expect(seen[0]).toMatchObject(want);
  });

  test.each([
    [{ auth: 'basic' }, 'user:pass€', 'basic-auth vereist een latin1-credential'],
    [{ auth: 'header' }, 'x', "auth 'header' vereist authHeaderName"],
    [{ auth: 'header', authHeaderName: 'X Token' }, 'x', "ongeldige headernaam 'X Token'"],
    [{ auth: 'bearer' }, 'tok\r\nX-Admin: 1', 'credential bevat tekens die niet in een HTTP-header passen'],
    [{ baseUrl: 'file:///etc/passwd' }, undefined, 'Voer een geldige http(s)-URL in'],
    [{ baseUrl: 'http://admin:hunter2@127.0.0.1/' }, undefined, 'geen gebruikersnaam of wachtwoord in de URL; gebruik auth basic'],
  ] as const)('%j with %j is refused before any request', async (more, credential, message) => {
    const urls = await requestsDuring(async () => {
      expect(await fetchRestDataset(source('/same', more), { credential })).toEqual({ ok: false, error: { code: 'invalid-config', message } });
    });
    expect(urls).toEqual([]);
  });

  test('a body that echoes the credential does not carry it into the error message', async () => {
    const result = await fetchRestDataset(source('/echo', { auth: 'basic' }), { credential: 'admin:hunter2' });
    expect(!result.ok && result.error.code).toBe('invalid-response');
    expect(JSON.stringify(result)).not.toMatch(/hunter2|YWRtaW46aHVudGVyMg/);
  });
});

describe('failures', () => {
  test.each([
    ['/missing', { code: 'http', status: 404, message: 'HTTP 404' }],
    ['/broken', { code: 'http', status: 503, message: 'HTTP 503' }],
    ['/scalars', { code: 'invalid-response', message: 'Response bevat geen rijen-array van objecten (2 issues)' }],
    ['/object', { code: 'invalid-response', message: 'Response bevat geen rijen-array van objecten (1 issues)' }],
    ['/cut', { code: 'network', message: 'Response afgebroken (timeout 30000 ms)' }],
    ['/huge', { code: 'invalid-response', message: 'respons groter dan 10 MB' }],
  ])('%s', async (path, error) => {
    expect(await fetchRestDataset(source(path))).toEqual({ ok: false, error });
  });

  test.each([
    ['/html', undefined, /^Response is geen JSON: ./],
    ['/object', 'rows.0.a', /^Response bevat geen rijen-array van objecten \(1 issues\)$/],
    ['/object', 'data.rows', /^rootPath 'data.rows' niet gevonden \(bij 'data'\)$/],
  ])('%s at %j is an invalid response', async (path, rootPath, message) => {
    const result = await fetchRestDataset(source(path, { rootPath }));
    expect(!result.ok && result.error).toMatchObject({ code: 'invalid-response', message: expect.stringMatching(message) });
  });

  test('a failure on a later page ends the fetch without rows', async () => {
    let calls = 0;
    const proxy: ProxyCall = async () => (++calls === 1
      ? { ok: true, data: { status: 200, headers: {}, body: JSON.stringify(numbered(0, 100)), encoding: 'utf8' } }
      : { ok: false, error: { code: 'http', status: 502, message: 'proxy: bron onbereikbaar of time-out' } });
    expect(await fetchRestDataset(source('/x', { paging: 'offset' }), { transport: 'proxy', proxy }))
      .toEqual({ ok: false, error: { code: 'network', message: 'proxy: bron onbereikbaar of time-out' } });
  });

  test('an unreachable server and an aborted request are network failures', async () => {
    const closed = await fetchRestDataset({ ...source('/'), baseUrl: 'http://127.0.0.1:1/' });
    expect(!closed.ok && closed.error.code).toBe('network');
    const controller = new AbortController();
    setTimeout(() => controller.abort(), 30);
    const aborted = await fetchRestDataset(source('/slow'), { signal: controller.signal });
    expect(!aborted.ok && aborted.error.code).toBe('network');
  });

  test('a request without an answer is given up after 30 seconds', async () => {
    vi.useFakeTimers();
    try {
      const hanging = ((_: string, init: RequestInit) => new Promise((_resolve, reject) => {
        init.signal?.addEventListener('abort', () => reject(init.signal?.reason));
      })) as typeof fetch;
      const pending = fetchRestDataset(source('/slow'), { fetchFn: hanging });
      await vi.advanceTimersByTimeAsync(29999);
      let settled = false;
      void pending.then(() => { settled = true; });
      await vi.advanceTimersByTimeAsync(0);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(await pending).toEqual({ ok: false, error: { code: 'network', message: 'Timeout na 30000 ms' } });
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the proxy transport', () => {
  const proxied = (answer: ProxyAnswer | { status: number; message: string }) => {
    const sent: ProxyRequestBody[] = [];
    const proxy: ProxyCall = async request => {
      sent.push(request);
      return 'body' in answer ? { ok: true, data: answer } : { ok: false, error: { code: 'http', ...answer } };
    };
    return { sent, proxy };
  };

  test('sends the request description and reads a Base64 body as UTF-8', async () => {
    const { sent, proxy } = proxied({ status: 200, headers: {}, body: Buffer.from('[{"naam":"Zoë"}]').toString('base64'), encoding: 'base64' });
    const result = await fetchRestDataset(source('/p', { auth: 'bearer' }), { transport: 'proxy', proxy, credential: 't' });
    expect(result.ok && result.value.rows).toEqual([{ naam: 'Zoë' }]);
    expect(sent).toEqual([{ url: `${base}/p`, method: 'GET', headers: { Authorization: 'Bearer t' }, timeoutMs: 30000 }]);
  });

  test.each([
    [{ status: 400, message: 'proxy: uitsluitend http/https' }, { code: 'invalid-config', message: 'proxy: uitsluitend http/https' }],
    [{ status: 200, headers: {}, body: '[]', encoding: 'utf8' } as ProxyAnswer, undefined],
    [{ status: 500, headers: {}, body: '{}', encoding: 'utf8' } as ProxyAnswer, { code: 'http', status: 500, message: 'HTTP 500' }],
    [{ status: 200, headers: {}, body: 'not base64!', encoding: 'base64' } as ProxyAnswer, { code: 'invalid-response' }],
  ])('answer %j', async (answer, error) => {
    const result = await fetchRestDataset(source('/p'), { transport: 'proxy', proxy: proxied(answer).proxy });
    if (error) expect(!result.ok && result.error).toMatchObject(error);
    else expect(result.ok && result.value.rows).toEqual([]);
  });
});
