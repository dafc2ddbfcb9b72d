import { afterEach, expect, test } from 'vitest';
import { shellFlags } from '../../bridge/shellFlags';
import type { ClientResult, PathAnswer } from '../../bridge/types';
import { deliverFile, exportsToShell } from './deliverFile';

const page = globalThis as { pbPing?: unknown };
afterEach(() => { delete page.pbPing; shellFlags.reset(); });

test.each([
  [false, false, false], [true, false, false], [false, true, false], [true, true, true],
])('shell present %s, desktop window %s: exports to the shell %s', (present, window, want) => {
  shellFlags.setShellPresent(present);
  if (window) page.pbPing = () => undefined;
  expect(exportsToShell()).toBe(want);
});

test('in the window the shell writes the file and the message names its path; a refusal is an error', async () => {
  shellFlags.setShellPresent(true);
  page.pbPing = () => undefined;
  const sent: string[] = [];
  const client = {
    listReports: async () => ({ ok: true as const, data: [] }),
    download: async (file: { name: string }): Promise<ClientResult<PathAnswer>> => {
      sent.push(file.name);
      return file.name === 'bad.csv'
        ? { ok: false, error: { code: 'network', message: 'x' } }
        : { ok: true, data: { ok: true, path: `/home/u/datasets/${file.name}` } };
    },
  };
  const file = { mime: 'text/csv', bytes: new Uint8Array([65]) };
  expect(await deliverFile(client, { ...file, name: 'Orders.csv' }, 'done')).toEqual({ kind: 'info', text: 'Opgeslagen als /home/u/datasets/Orders.csv' });
  expect((await deliverFile(client, { ...file, name: 'bad.csv' }, 'done')).kind).toBe('error');
  expect(sent).toEqual(['Orders.csv', 'bad.csv']);
});
