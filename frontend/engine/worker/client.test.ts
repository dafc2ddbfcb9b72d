// The render client and the worker protocol: ids, copies, answers in any order, a failing worker,
// the replacement render function, and failures that come back as answers.

import { describe, expect, test } from 'vitest';
import type { ReportDocument } from '../../model/types';
import { band, dataset, testDocument, text } from '../layout/testDocument';
import { CANCELLED, createRenderClient, type RenderProgress, type WorkerLike } from './client';
import { answerRenderRequest, type RenderAnswer, type RenderRequest, type WorkerMessage } from './protocol';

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
  const post = (worker: WorkerLike, message: WorkerMessage) => worker.onmessage?.({ data: message } as MessageEvent);
  return { started, start, answer, post };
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

describe('render client with parts', () => {
  const sheet = (label: string) => ({ width: 10, height: 10, ops: [{ op: 'text', text: label } as never] });
  const png = (id: string) => ({ id, bytes: new Uint8Array([1]) });
  const manifest = { schemaVersion: 1 as const, pageCount: 3, assets: [], generatedBy: 'test' };

  test('parts report the pages so far; the answer holds every page and image in order', async () => {
    const { started, start, post } = fakeWorkers();
    const seen: RenderProgress[] = [];
    const pending = createRenderClient(start).render(doc(), null, 0, { onProgress: (progress) => seen.push(progress) });
    const worker = started[0];
    post(worker, { id: 1, part: true, pageCount: 3, pages: [sheet('1')], assets: [png('ra1')] });
    post(worker, { id: 2, part: true, pageCount: 9, pages: [sheet('x')], assets: [] });
    post(worker, { id: 1, part: true, pageCount: 3, pages: [sheet('2')], assets: [] });
    post(worker, { id: 1, ok: true, manifest, pages: { schemaVersion: 1, pages: [sheet('3')] }, assets: [png('ra2')] });
    expect(seen.map((progress) => [progress.pageCount, progress.pages.length, progress.assets.map((a) => a.id)]))
      .toEqual([[3, 1, ['ra1']], [3, 2, ['ra1']]]);
    const answer = await pending;
    expect(answer.ok && [answer.pages.pages.map((page) => page.ops[0]), answer.assets.map((a) => a.id)])
      .toEqual([['1', '2', '3'].map((text) => ({ op: 'text', text })), ['ra1', 'ra2']]);
  });

  test('aborting settles the render as cancelled, tells the worker, and ignores what still arrives for it', async () => {
    const { started, start, post } = fakeWorkers();
    const client = createRenderClient(start);
    const controller = new AbortController();
    const seen: RenderProgress[] = [];
    const pending = client.render(doc(), null, 0, { signal: controller.signal, onProgress: (progress) => seen.push(progress) });
    const other = client.render(doc());
    controller.abort();
    expect(await pending).toEqual({ id: 1, ok: false, error: CANCELLED });
    expect(started[0].requests.at(-1)).toEqual({ cancel: 1 });
    post(started[0], { id: 1, part: true, pageCount: 3, pages: [sheet('1')], assets: [] });
    expect(seen).toEqual([]);
    post(started[0], { id: 2, ok: true, manifest, pages: { schemaVersion: 1, pages: [sheet('a')] }, assets: [] });
    expect((await other).ok).toBe(true);
    const aborted = new AbortController();
    aborted.abort();
    expect(await client.render(doc(), null, 0, { signal: aborted.signal })).toMatchObject({ ok: false, error: CANCELLED });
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
    ['an unknown kind', (d: ReportDocument) => { d.bands[0].elements.push({ ...d.bands[0].elements[0], kind: 'gauge' } as never); }, "render: onbekend element-kind 'gauge' (registry, ADR 0005)"],
    ['a document that is not one', (d: ReportDocument) => { (d as { bands: unknown }).bands = 'none'; }, /./],
  ])('%s comes back as an answer with its message', (_, spoil, message) => {
    const d = doc();
    spoil(d);
    const answer = answerRenderRequest({ id: 3, doc: d });
    expect(answer).toMatchObject({ id: 3, ok: false });
    expect(!answer.ok && answer.error).toMatch(message);
  });
});
