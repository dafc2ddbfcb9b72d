// The render client and the worker protocol: ids, copies, answers in any order, a failing worker,
// the replacement render function, and failures that come back as answers.

import { describe, expect, test } from 'vitest';
import type { ReportDocument } from '../../model/types';
import { band, dataset, testDocument, text } from '../layout/testDocument';
import { createRenderClient, type WorkerLike } from './client';
import { answerRenderRequest, type RenderAnswer, type RenderRequest } from './protocol';

/** A worker stand-in that holds requests until told to answer them, in any order. */
function fakeWorkers() {
  const started: (WorkerLike & { requests: RenderRequest[]; terminated: boolean })[] = [];
  const start = () => {
    const worker = {
      requests: [] as RenderRequest[], terminated: false, onmessage: null, onerror: null, onmessageerror: null,
      postMessage(message: unknown) { worker.requests.push(structuredClone(message) as RenderRequest); },
      terminate() { worker.terminated = true; },
    } as WorkerLike & { requests: RenderRequest[]; terminated: boolean };
    started.push(worker);
    return worker;
  };
  const answer = (worker: WorkerLike & { requests: RenderRequest[] }, index: number) =>
    worker.onmessage?.({ data: answerRenderRequest(worker.requests[index]) } as MessageEvent);
  return { started, start, answer };
}

const doc = () => testDocument([band('detail', 20, { elements: [text({ text: '{name} {$who}' })] })], [dataset([{ name: 'Anna' }])]);
const firstText = (answer: RenderAnswer) => (answer.ok ? answer.pages.pages[0].ops.map((op) => op.op === 'text' && op.text) : answer.error);

describe('render client', () => {
  test('one worker, increasing ids, answers matched by id whatever their order; copies taken at the request', async () => {
    const { started, start, answer } = fakeWorkers();
    const client = createRenderClient(start);
    const source = doc();
    const first = client.render(source, { who: 'A' }, 0);
    const second = client.render(source, { who: 'B' }, 0);
    source.datasets[0].rows[0].name = 'changed';
    expect(started).toHaveLength(1);
    expect(started[0].requests.map((request) => request.id)).toEqual([1, 2]);
    answer(started[0], 1);
    answer(started[0], 0);
    expect(firstText(await first)).toEqual(['Anna A']);
    expect(firstText(await second)).toEqual(['Anna B']);
  });

  test('a failing worker fails every waiting request and is replaced on the next one', async () => {
    const { started, start, answer } = fakeWorkers();
    const client = createRenderClient(start);
    const waiting = [client.render(doc()), client.render(doc())];
    started[0].onerror?.({ message: 'out of memory', preventDefault() {} } as ErrorEvent);
    for (const promise of waiting) expect((await promise)).toMatchObject({ ok: false, error: 'preview-worker: out of memory' });
    expect(started[0].terminated).toBe(true);
    const next = client.render(doc());
    expect(started).toHaveLength(2);
    answer(started[1], 0);
    expect((await next)).toMatchObject({ id: 3, ok: true });
  });

  test('a replacement renderer stops the worker, fails what waits, and answers from then on', async () => {
    const { started, start } = fakeWorkers();
    const client = createRenderClient(start);
    const waiting = client.render(doc());
    client.setPreviewRenderer((request) => answerRenderRequest(request));
    expect(await waiting).toEqual({ id: 1, ok: false, error: 'preview-render: worker beëindigd' });
    expect(started[0].terminated).toBe(true);
    expect(firstText(await client.render(doc(), { who: 'C' }))).toEqual(['Anna C']);
    client.setPreviewRenderer(() => { throw new Error('kapot'); });
    expect(await client.render(doc())).toEqual({ id: 3, ok: false, error: 'kapot' });
    client.setPreviewRenderer(null);
    void client.render(doc());
    expect(started).toHaveLength(2);
  });
});

describe('worker protocol', () => {
  test('a render answers its manifest, pages and generated images as a list', () => {
    const barcode = { id: 'b', kind: 'barcode', x: 0, y: 0, w: 50, h: 20, visible: true, locked: false, props: { value: '12', symbology: 'code128', module: 1, quietZone: 0, showText: false } };
    const request = { id: 7, doc: testDocument([band('detail', 20, { elements: [barcode as never] })], [dataset([{}])]), now: '2025-01-15T10:00:00Z' };
    const answer = answerRenderRequest(request);
    expect(answer).toMatchObject({ id: 7, ok: true, manifest: { pageCount: 1 }, assets: [{ id: 'ra1' }] });
    expect(answer.ok && answer.assets[0].bytes).toBeInstanceOf(Uint8Array);
  });

  test.each([
    ['an unknown kind', (d: ReportDocument) => { d.bands[0].elements.push({ ...d.bands[0].elements[0], kind: 'chart' } as never); }, "render: onbekend element-kind 'chart' (registry, ADR 0005)"],
    ['a document that is not one', (d: ReportDocument) => { (d as { bands: unknown }).bands = 'none'; }, /./],
  ])('%s comes back as an answer with its message', (_, spoil, message) => {
    const d = doc();
    spoil(d);
    const answer = answerRenderRequest({ id: 3, doc: d });
    expect(answer).toMatchObject({ id: 3, ok: false });
    expect(!answer.ok && answer.error).toMatch(message);
  });
});
