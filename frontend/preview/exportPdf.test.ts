import { describe, expect, test } from 'vitest';
import type { ClientResult, DesktopApi, PathAnswer } from '../bridge/types';
import { newDocument } from '../model';
import { exportPdf } from './exportPdf';
import type { RenderedPage } from './types';

const pages: RenderedPage[] = [{ width: 793.7, height: 1122.52, ops: [] }];
type Request = Parameters<DesktopApi['browserPdf']>[0];

function shell(answer: () => Promise<ClientResult<PathAnswer>>) {
  const requests: Request[] = [];
  return { requests, client: { browserPdf: (request: Request) => { requests.push(request); return answer(); } } };
}

describe('exportPdf', () => {
  test('posts the print document under the download name', async () => {
    const { client, requests } = shell(() => Promise.resolve({ ok: true, data: { ok: true, path: 'C:\\d\\a.pdf' } }));
    const outcome = await exportPdf(client, newDocument(' Omzet: Q4 & <meer> ', '2026-12-15T00:00:00Z'), pages, []);
    expect(outcome).toBe('feedback.pdfExported');
    expect(requests[0].name).toBe('Omzet_ Q4 & _meer_.pdf');
    expect(requests[0].html).toContain('<title> Omzet: Q4 &amp; &lt;meer&gt; </title>');
  });

  test('an untitled report prints under the untitled name', async () => {
    const { client, requests } = shell(() => Promise.resolve({ ok: true, data: { ok: true, path: 'x' } }));
    await exportPdf(client, newDocument(' / ', '2026-12-15T00:00:00Z'), pages, []);
    expect(requests[0].name).toBe('_.pdf');
    await exportPdf(client, newDocument('  ', '2026-12-15T00:00:00Z'), pages, []);
    expect(requests[1].name).toBe('Naamloos rapport.pdf');
  });

  test.each([
    ['refused', () => Promise.resolve({ ok: false, error: { code: 'http', status: 500, message: 'printen mislukt' } } as const)],
    ['unreachable', () => Promise.resolve({ ok: false, error: { code: 'network', message: 'offline' } } as const)],
    ['thrown', () => Promise.reject(new Error('boom'))],
  ])('%s: the export failed', async (_, answer) => {
    const { client } = shell(answer as () => Promise<ClientResult<PathAnswer>>);
    expect(await exportPdf(client, newDocument('R', '2026-12-15T00:00:00Z'), pages, [])).toBe('feedback.pdfFailed');
  });
});
