import { describe, expect, test } from 'vitest';
import type { ClientResult, DesktopApi, NativePdfAnswer, NativePdfRequest, PathAnswer } from '../bridge/types';
import { newDocument } from '../model';
import { exportPdf, type RenderedReport } from './exportPdf';

const report: RenderedReport = {
  pages: [{ width: 793.7, height: 1122.52, ops: [] }],
  generated: [{ id: 'ra1', bytes: new Uint8Array([1]) }],
  outline: [{ level: 1, text: 'Noord', page: 1, y: 40 }],
};
type Answer = () => Promise<ClientResult<NativePdfAnswer>>;
const saved = (path: string): Answer => () => Promise.resolve({ ok: true, data: { ok: true, path } });
const NOW = '2026-12-15T00:00:00Z';

/** The shell at the bridge boundary: each route answers as told and records what it was sent. */
function shell(native: Answer, browser: Answer = saved('/d/browser.pdf')) {
  const sent = { native: [] as NativePdfRequest[], browser: [] as { name: string; html: string }[] };
  const client: Pick<DesktopApi, 'nativePdf' | 'browserPdf'> = {
    nativePdf: (request) => { sent.native.push(request); return native(); },
    browserPdf: (request) => { sent.browser.push(request); return browser() as Promise<ClientResult<PathAnswer>>; },
  };
  return { client, sent };
}

const refused = (status: number, message: string): Answer => () => Promise.resolve({ ok: false, error: { code: 'http', status, message } });
const unreachable: Answer = () => Promise.resolve({ ok: false, error: { code: 'network', message: 'Failed to fetch' } });
const thrown: Answer = () => Promise.reject(new Error('boom'));

describe('exportPdf', () => {
  test('the native writer first: the render result, outline and images under the download name; the message names the file', async () => {
    const { client, sent } = shell(saved('/d/Omzet_ Q4 & _meer_.pdf'));
    const doc = newDocument(' Omzet: Q4 & <meer> ', NOW);
    const outcome = await exportPdf(client, doc, report);
    expect(outcome).toEqual({ kind: 'info', text: 'PDF geëxporteerd naar /d/Omzet_ Q4 & _meer_.pdf' });
    expect(sent.browser).toHaveLength(0);
    expect(sent.native).toEqual([{
      name: 'Omzet_ Q4 & _meer_.pdf', title: ' Omzet: Q4 & <meer> ', assets: doc.assets,
      result: {
        // A render still without its manifest gets one that counts its pages.
        manifest: { schemaVersion: 1, pageCount: 1, assets: [], generatedBy: 'corvana-web 1.0.1' },
        pages: { schemaVersion: 1, pages: report.pages, outline: report.outline }, assets: report.generated,
      },
    }]);
    await exportPdf(client, doc, { ...report, outline: [] });
    expect('outline' in (sent.native[1].result.pages as object)).toBe(false);
  });

  test('an untitled report prints under the untitled name', async () => {
    const { client, sent } = shell(saved('x'));
    await exportPdf(client, newDocument(' / ', NOW), report);
    await exportPdf(client, newDocument('  ', NOW), report);
    expect(sent.native.map((request) => request.name)).toEqual(['_.pdf', 'Naamloos rapport.pdf']);
  });

  test.each([
    ['an older shell without the writer', refused(404, 'onbekend pad')],
    ['a failed write', refused(500, 'schrijven mislukt')],
    ['no answer', unreachable],
    ['a throw on the way', thrown],
  ])('%s: the print document goes to the browser route instead', async (_, native) => {
    const { client, sent } = shell(native);
    const outcome = await exportPdf(client, newDocument('R & D', NOW), report);
    expect(outcome).toEqual({ kind: 'info', text: 'PDF geëxporteerd naar /d/browser.pdf' });
    expect(sent.browser.map((request) => request.name)).toEqual(['R & D.pdf']);
    expect(sent.browser[0].html).toContain('<title>R &amp; D</title>');
  });

  test.each([
    ['refused', refused(500, 'printen mislukt')],
    ['unreachable', unreachable],
    ['thrown', thrown],
  ])('both routes failing (the browser route %s) is a failed export', async (_, browser) => {
    const { client } = shell(refused(500, 'schrijven mislukt'), browser);
    expect(await exportPdf(client, newDocument('R', NOW), report)).toEqual({ kind: 'error', text: 'PDF-export mislukt' });
  });
});
