import { expect, test } from 'vitest';
import type { ClientResult, DesktopApi, PathAnswer } from '../bridge/types';
import { XLSX_MIME } from '../export';
import { newDocument } from '../model';
import { exportExcel } from './exportExcel';

type Request = Parameters<DesktopApi['download']>[0];

test.each([
  [{ ok: true, data: { ok: true, path: 'x' } }, { kind: 'info', text: 'Excel-export gedownload' }],
  [{ ok: false, error: { code: 'network', message: 'offline' } }, { kind: 'error', text: 'Netwerkfout — server onbereikbaar' }],
] as [ClientResult<PathAnswer>, unknown][])('with a shell: %j', async (answer, outcome) => {
  const requests: Request[] = [];
  const client = { download: (request: Request) => { requests.push(request); return Promise.resolve(answer); } };
  expect(await exportExcel(newDocument('Omzet: Q4', '2026-12-15T00:00:00Z'), client, true)).toEqual(outcome);
  expect(requests.map(r => [r.name, r.mime, r.bytes[0], r.bytes[1]])).toEqual([['Omzet_ Q4.xlsx', XLSX_MIME, 0x50, 0x4b]]);
});
