import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { newDocument } from '../model';
import { renderPdfOnShell } from './shellRender';

// A loopback stand-in for the shell's render endpoint: the report's name picks the answer.
let server: Server;
let baseUrl: string;
const bodies: unknown[] = [];

beforeAll(async () => {
  server = createServer((request, response) => {
    let body = '';
    request.on('data', chunk => { body += chunk; });
    request.on('end', () => {
      const posted = JSON.parse(body);
      bodies.push({ url: request.url, format: posted.format, datasets: posted.datasets, params: posted.params });
      const name = posted.doc.meta.name;
      if (name === 'refused') response.writeHead(422, { 'content-type': 'application/json' }).end('{"error":"render: geen pagina\'s"}');
      else if (name === 'bare') response.writeHead(500).end();
      else if (name === 'html') response.writeHead(200, { 'content-type': 'text/html' }).end('<html>');
      else response.writeHead(200, { 'content-type': 'application/pdf' }).end('%PDF-1.7 x');
    });
  });
  await new Promise<void>(done => server.listen(0, '127.0.0.1', done));
  baseUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(() => new Promise<void>(done => server.close(() => done())));

const fetchFn = (input: string, init?: RequestInit) => fetch(input, init);
const render = (name: string) => renderPdfOnShell(newDocument(name, '2026-01-01T00:00:00Z'), { year: 2026 }, fetchFn, baseUrl);

test.each([
  ['ok', { ok: true }],
  ['refused', { ok: false, error: { code: 'http', status: 422, message: "render: geen pagina's" } }],
  ['bare', { ok: false, error: { code: 'http', status: 500, message: 'HTTP 500' } }],
  ['html', { ok: false, error: { code: 'invalid-response', message: 'Ongeldige response voor render' } }],
])('a report the shell answers as %s', async (name, want) => {
  const got = await render(name);
  expect(got).toMatchObject(want);
  if (got.ok) expect(new TextDecoder().decode(got.data)).toBe('%PDF-1.7 x');
  expect(bodies.at(-1)).toEqual({ url: '/api/render', format: 'pdf', datasets: [], params: { year: 2026 } });
});

test('no shell at all is a network failure', async () => {
  const got = await renderPdfOnShell(newDocument('x', '2026-01-01T00:00:00Z'), {}, fetchFn, 'http://127.0.0.1:1');
  expect(got).toMatchObject({ ok: false, error: { code: 'network' } });
});
