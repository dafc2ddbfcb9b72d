// Test helpers: a shell client whose answers the test sets method by method, recording each call.

import type { ClientResult, DesktopApi, ReportItem } from './types';

export type FakeApi = DesktopApi & { calls: Array<[string, unknown[]]> };

const unanswered = (method: string) => async (): Promise<ClientResult<never>> =>
  ({ ok: false, error: { code: 'network', message: `${method}: no answer in this test` } });

export function fakeApi(answers: Partial<DesktopApi> = {}): FakeApi {
  const calls: Array<[string, unknown[]]> = [];
  return new Proxy({ calls } as FakeApi, {
    get(_target, name: string) {
      if (name === 'calls') return calls;
      const answer = (answers as Record<string, (...args: unknown[]) => unknown>)[name] ?? unanswered(name);
      return (...args: unknown[]) => {
        calls.push([name, args]);
        return answer(...args);
      };
    },
  });
}

export const answer = <T>(data: T) => async (): Promise<ClientResult<T>> => ({ ok: true, data });

export const reportItem = (id: string, modifiedAt = '2026-01-01T00:00:00Z'): ReportItem =>
  ({ id, name: id, modifiedAt, sizeBytes: 100 });
