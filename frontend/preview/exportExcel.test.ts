import { afterEach, expect, test } from 'vitest';
import { shellFlags } from '../bridge/shellFlags';
import type { ClientResult, DesktopApi, PathAnswer } from '../bridge/types';
import { XLSX_MIME } from '../export';
import { newDocument } from '../model';
import { exportExcel } from './exportExcel';

type Request = Parameters<DesktopApi['download']>[0];
const page = globalThis as { pbPing?: unknown };
afterEach(() => { delete page.pbPing; shellFlags.reset(); });

// In the desktop window both workbooks go to the shell, whose path the message names.
test.each([
  ['data', { ok: true, data: { ok: true, path: '/d/Omzet_ Q4.xlsx' } }, { kind: 'info', text: 'Opgeslagen als /d/Omzet_ Q4.xlsx' }],
  ['report', { ok: true, data: { ok: true, path: '/d/Omzet_ Q4.xlsx' } }, { kind: 'info', text: 'Opgeslagen als /d/Omzet_ Q4.xlsx' }],
  ['data', { ok: false, error: { code: 'network', message: 'offline' } }, { kind: 'error', text: 'Netwerkfout — server onbereikbaar' }],
] as ['data' | 'report', ClientResult<PathAnswer>, unknown][])('in the window, the %s workbook: %j', async (kind, answer, outcome) => {
  shellFlags.setShellPresent(true);
  page.pbPing = () => undefined;
  const requests: Request[] = [];
  const client = {
    download: (request: Request) => { requests.push(request); return Promise.resolve(answer); },
    listReports: async () => ({ ok: true as const, data: [] }),
  };
  expect(await exportExcel(newDocument('Omzet: Q4', '2026-12-15T00:00:00Z'), client, kind)).toEqual(outcome);
  expect(requests.map(r => [r.name, r.mime, r.bytes[0], r.bytes[1]])).toEqual([['Omzet_ Q4.xlsx', XLSX_MIME, 0x50, 0x4b]]);
});
