import { describe, expect, test } from 'vitest';
import { createHttpDesktopApi } from './client';
import type { DesktopApi, NativePdfRequest } from './types';

interface Sent { url: string; method: string; headers: Record<string, string>; body: unknown }

/** A client over a fake transport that answers every request with `status` and `body`, and records it. */
function fakeShell(status = 200, body = '{}') {
  const sent: Sent[] = [];
  const api = createHttpDesktopApi('http://shell', async (url, init = {}) => {
    sent.push({ url, method: init.method ?? 'GET', headers: { ...(init.headers as Record<string, string>) }, body: init.body });
    return new Response(body === '' ? null : body, { status });
  });
  return { api, sent };
}

const item = { id: 'Q1', name: 'Q1', modifiedAt: '2026-01-02T03:04:05Z', sizeBytes: 10 };
const field = { id: 'f', type: 'string' };
const json = { 'content-type': 'application/json' };

/** A native PDF request of one empty page, a barcode image and two document images, one without bytes. */
const storedAssets = [{ id: 'logo', mime: 'image/jpeg', name: 'Logo', data: '/9j/' }, { id: 'placeholder', mime: 'image/png' }];
const pdfRequest = (generated: NativePdfRequest['result']['assets']): NativePdfRequest => ({
  name: 'Q1 & Q2.pdf', title: 'Q1 & "Q2"',
  result: { manifest: { pageCount: 1 }, pages: { schemaVersion: 1, pages: [{ width: 10, height: 20, ops: [] }] }, assets: generated },
  assets: storedAssets,
});
// Generated images travel as Base64 PNGs; the document's own as stored, without names, and only with bytes.
const pdfBody = '{"title":"Q1 & \\"Q2\\"","result":{"manifest":{"pageCount":1},"pages":{"schemaVersion":1,"pages":[{"width":10,"height":20,"ops":[]}]},'
  + '"assets":[{"id":"ra1","mime":"image/png","data":"AQID"}]},"assets":[{"id":"logo","mime":"image/jpeg","data":"/9j/"}]}';

describe('requests', () => {
  const bytes = new Uint8Array([1, 2, 3]);
  test.each<[string, (api: DesktopApi) => Promise<unknown>, unknown, Partial<Sent>]>([
    ['ping', a => a.ping(), { ok: true, app: 'Corvana', version: '1.0.1' }, { url: '/api/ping', method: 'GET' }],
    ['listDatasets', a => a.listDatasets(), [{ id: 'd', name: 'D', rowCount: 2, fields: [field] }], { url: '/api/datasets' }],
    ['getDataset', a => a.getDataset('a b/c'), { id: 'd', name: 'D', rowCount: 1, fields: [field], rows: [{ f: null }] },
      { url: '/api/datasets/a%20b%2Fc' }],
    ['save', a => a.save({ name: 'Q1 & Q2', doc: { x: 1 } }), { ok: true, path: 'C:\\d\\Q1.cvn' },
      { url: '/api/save?name=Q1%20%26%20Q2', method: 'POST', headers: json, body: '{"x":1}' }],
    ['lastOpened', a => a.lastOpened(), { name: null, doc: null }, { url: '/api/last-opened' }],
    ['download', a => a.download({ name: 'x y.xlsx', mime: 'application/zip', bytes }), { ok: true, path: 'p' },
      { url: '/api/download?name=x%20y.xlsx', method: 'POST', headers: { 'content-type': 'application/zip' }, body: bytes }],
    ['browserPdf', a => a.browserPdf({ name: 'r.pdf', html: '<p>' }), { ok: true, path: 'p' },
      { url: '/api/browserpdf?name=r.pdf', method: 'POST', headers: { 'content-type': 'text/html; charset=utf-8' }, body: '<p>' }],
    ['nativePdf', a => a.nativePdf(pdfRequest(new Map([['ra1', new Uint8Array([1, 2, 3])]]))),
      { ok: true, path: 'p', pages: 1, warnings: ['onbekend op "chart" overgeslagen'] },
      { url: '/api/pdf?name=Q1%20%26%20Q2.pdf', method: 'POST', headers: json, body: pdfBody }],
    ['proxy', a => a.proxy({ url: 'https://x', method: 'GET', headers: {}, timeoutMs: 5 }),
      { status: 200, headers: { a: 'b' }, body: '', encoding: 'utf8' },
      { url: '/api/proxy', method: 'POST', headers: json, body: '{"url":"https://x","method":"GET","headers":{},"timeoutMs":5}' }],
    ['listReports', a => a.listReports(), [item], { url: '/api/reports' }],
    ['getReport', a => a.getReport('é'), { any: 1 }, { url: '/api/reports/%C3%A9' }],
    ['deleteReport', a => a.deleteReport('Q1'), { ok: true }, { url: '/api/reports/Q1', method: 'DELETE', body: undefined }],
    ['restoreReport', a => a.restoreReport('Q1'), { ok: true }, { url: '/api/reports/Q1/restore', method: 'POST', body: undefined }],
    ['renameReport', a => a.renameReport('Q1', { name: 'Q2' }), item,
      { url: '/api/reports/Q1/rename', method: 'POST', headers: json, body: '{"name":"Q2"}' }],
    ['duplicateReport', a => a.duplicateReport('Q1', { name: 'Q2' }), item,
      { url: '/api/reports/Q1/duplicate', method: 'POST', body: '{"name":"Q2"}' }],
    ['listTemplates', a => a.listTemplates(), [item], { url: '/api/templates' }],
    ['getTemplate', a => a.getTemplate('t?1'), { x: 1 }, { url: '/api/templates/t%3F1' }],
    ['postJob', a => a.postJob({ mode: 'viewer' }), { ok: true }, { url: '/api/job', method: 'POST', body: '{"mode":"viewer"}' }],
    ['getJob', a => a.getJob(), { job: null }, { url: '/api/job', method: 'GET' }],
    ['ackJob', a => a.ackJob('job-1'), { ok: true }, { url: '/api/job/ack', method: 'POST', body: '{"id":"job-1"}' }],
    ['getPrefs', a => a.getPrefs(), { theme: 'dark' }, { url: '/api/prefs', method: 'GET' }],
    ['setPrefs', a => a.setPrefs({ locale: 'fr' }), { locale: 'fr' }, { url: '/api/prefs', method: 'POST', body: '{"locale":"fr"}' }],
    ['postState', a => a.postState({ name: 'Q1', dirty: true }), { name: 'Q1', dirty: true },
      { url: '/api/state', method: 'POST', headers: json, body: '{"name":"Q1","dirty":true}' }],
    ['listConnections', a => a.listConnections(), [{ name: 'shop', kind: 'sqlite', path: '/d/shop.db' }], { url: '/api/connections' }],
    ['saveConnection', a => a.saveConnection({ name: 'pg', kind: 'postgres', host: 'h', port: 5432, database: 'd', user: 'u', password: 's' }),
      { ok: true }, { url: '/api/connections', method: 'POST', headers: json,
        body: '{"name":"pg","kind":"postgres","host":"h","port":5432,"database":"d","user":"u","password":"s"}' }],
    ['deleteConnection', a => a.deleteConnection('my db/1'), { ok: true }, { url: '/api/connections/my%20db%2F1', method: 'DELETE' }],
    ['query', a => a.query({ connection: 'shop', sql: 'SELECT :a', params: { a: 1 }, limit: 20 }),
      { fields: [field], rows: [{ f: 'x' }], truncated: false, notes: [] },
      { url: '/api/query', method: 'POST', body: '{"connection":"shop","sql":"SELECT :a","params":{"a":1},"limit":20}' }],
  ])('%s', async (_name, call, answer, want) => {
    const { api, sent } = fakeShell(200, JSON.stringify(answer));
    expect(await call(api)).toEqual({ ok: true, data: answer });
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({ ...want, url: 'http://shell' + want.url });
  });
});

describe('errors', () => {
  test('a transport that throws is a network error with its message', async () => {
    const api = createHttpDesktopApi('http://shell', () => Promise.reject(new TypeError('Failed to fetch')));
    expect(await api.ping()).toEqual({ ok: false, error: { code: 'network', message: 'Failed to fetch' } });
    expect(await api.download({ name: 'a.pdf', mime: 'x', bytes: new Uint8Array() }))
      .toEqual({ ok: false, error: { code: 'network', message: 'Failed to fetch' } });
  });

  test.each([
    [404, '{"error":"onbekend rapport \'x\'"}', "onbekend rapport 'x'"],
    [500, '', 'HTTP 500'],
    [502, '<html>bad gateway', 'HTTP 502'],
    [400, '{"error":42}', 'HTTP 400'],
    [403, '["error"]', 'HTTP 403'],
  ])('status %i with %j is an http error', async (status, body, message) => {
    const { api } = fakeShell(status, body);
    expect(await api.getReport('x')).toEqual({ ok: false, error: { code: 'http', status, message } });
  });

  test.each(['', 'not json', '[]', '{"ok":true}'])('a 2xx answer %j of the wrong shape is invalid-response', async body => {
    const { api } = fakeShell(200, body);
    expect(await api.save({ name: 'a', doc: {} }))
      .toEqual({ ok: false, error: { code: 'invalid-response', message: 'Ongeldige response voor save' } });
  });

  test('a body that cannot be read counts as empty', async () => {
    const broken = { status: 200, text: () => Promise.reject(new Error('reset')) } as unknown as Response;
    const api = createHttpDesktopApi('http://shell', async () => broken);
    expect(await api.listReports())
      .toEqual({ ok: false, error: { code: 'invalid-response', message: 'Ongeldige response voor reports' } });
  });
});

describe('answer shapes', () => {
  const job = { id: 'job-1', mode: 'viewer', datasets: [], params: {} };
  test.each<[string, (api: DesktopApi) => Promise<unknown>, unknown, boolean]>([
    ['ping from another app', a => a.ping(), { ok: true, app: 'Other', version: '1' }, false],
    ['ping with ok false', a => a.ping(), { ok: false, app: 'Corvana', version: '1' }, false],
    ['ping with extra members', a => a.ping(), { ok: true, app: 'Corvana', version: '1', x: [] }, true],
    ['job with reportId and doc', a => a.getJob(), { job: { ...job, reportId: 'a', doc: {} } }, false],
    ['job with neither source', a => a.getJob(), { job }, false],
    ['job with a numeric reportId beside doc', a => a.getJob(), { job: { ...job, reportId: 5, doc: {} } }, false],
    ['job with doc', a => a.getJob(), { job: { ...job, doc: {}, params: { n: 1, s: null } } }, true],
    ['job of an unknown mode', a => a.getJob(), { job: { ...job, mode: 'Viewer', reportId: 'a' } }, false],
    ['job with inline and by-reference datasets', a => a.getJob(), { job: { ...job, reportId: 'a', datasets: [
      { id: 'a', name: 'A', rowCount: 1, fields: [{ id: 'x', label: 'X', type: 'date' }], rows: [{ x: '2020-01-01' }] },
      { id: 'b', name: 'B', ref: 'big' }] } }, true],
    ['job with a dataset of neither shape', a => a.getJob(), { job: { ...job, reportId: 'a', datasets: [{ id: 'a', name: 'A' }] } }, false],
    ['job with an object parameter value', a => a.getJob(), { job: { ...job, reportId: 'a', params: { p: {} } } }, false],
    ['prefs with an unknown theme', a => a.getPrefs(), { theme: 'blue' }, false],
    ['prefs with a fractional width', a => a.getPrefs(), { railLeftWidth: 200.5 }, false],
    ['prefs with unknown members only', a => a.getPrefs(), { zoom: 3 }, true],
    ['report with a negative size', a => a.listReports(), [{ ...item, sizeBytes: -1 }], false],
    ['dataset field of an unknown type', a => a.listDatasets(), [{ id: 'd', name: 'D', rowCount: 0, fields: [{ id: 'f', type: 'int' }] }], false],
    ['dataset row holding an array', a => a.getDataset('d'), { id: 'd', name: 'D', rowCount: 1, fields: [], rows: [{ f: [] }] }, false],
    ['last-opened with a list as doc', a => a.lastOpened(), { name: 'x', doc: [] }, false],
    ['proxy answer with a numeric header', a => a.proxy({ url: '', method: 'GET', headers: {}, timeoutMs: 1 }),
      { status: 200, headers: { n: 1 }, body: '', encoding: 'utf8' }, false],
    ['state without the dirty flag', a => a.postState({ name: '', dirty: false }), { name: '' }, false],
    ['native PDF with a warning that is no text', a => a.nativePdf(pdfRequest([])), { ok: true, path: 'p', warnings: [1] }, false],
    ['native PDF with a fractional page count', a => a.nativePdf(pdfRequest([])), { ok: true, path: 'p', pages: 1.5 }, false],
    ['native PDF with only the path', a => a.nativePdf(pdfRequest([])), { ok: true, path: 'p' }, true],
    ['connection without its kind', a => a.listConnections(), [{ name: 'x', path: '/x' }], false],
    ['postgres connection with a text port', a => a.listConnections(),
      [{ name: 'x', kind: 'postgres', host: 'h', port: '5432', database: 'd', user: 'u' }], false],
    ['query answer without notes', a => a.query({ connection: 'c', sql: 's', params: {} }), { fields: [], rows: [], truncated: true }, false],
  ])('%s', async (_name, call, answer, accepted) => {
    const { api } = fakeShell(200, JSON.stringify(answer));
    const result = await call(api) as { ok: boolean; error?: { code: string } };
    expect(result.ok ? 'accepted' : result.error!.code).toBe(accepted ? 'accepted' : 'invalid-response');
  });
});

describe('file names checked before sending', () => {
  const bytes = new Uint8Array();
  test.each([
    ['a/b.pdf', false], ['x'.repeat(107) + '.pdf', false], ['x.PDF', false], ['x.pdf.txt', false], ['.pdf', false],
    ['x'.repeat(105) + '.pdf', false], ['x'.repeat(104) + '.xlsx', true], ['Q1 sales.v2.cvn', true], ['a.html', true],
  ])('download %j allowed: %s', async (name, allowed) => {
    const { api, sent } = fakeShell(200, '{"ok":true,"path":"p"}');
    const result = await api.download({ name, mime: 'application/octet-stream', bytes });
    if (allowed) expect(result.ok).toBe(true);
    else expect(result).toEqual({ ok: false, error: { code: 'http', status: 400, message: 'ongeldige download-naam' } });
    expect(sent).toHaveLength(allowed ? 1 : 0);
  });

  test('a print must be a PDF, by either route', async () => {
    const { api, sent } = fakeShell(200, '{"ok":true,"path":"p"}');
    const refused = { ok: false, error: { code: 'http', status: 400, message: 'ongeldige print-naam' } };
    expect(await api.browserPdf({ name: 'x.csv', html: '' })).toEqual(refused);
    expect(await api.nativePdf({ ...pdfRequest([]), name: 'a/b.pdf' })).toEqual(refused);
    expect(sent).toHaveLength(0);
  });

  test('generated images as a list travel as a map of them does', async () => {
    const { api, sent } = fakeShell(200, '{"ok":true,"path":"p"}');
    await api.nativePdf(pdfRequest([{ id: 'ra1', bytes: new Uint8Array([1, 2, 3]) }]));
    expect(sent[0].body).toBe(pdfBody);
  });
});
