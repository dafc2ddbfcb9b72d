import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import type { CredentialMemory } from '../data/operationTypes';
import type { OutlineEntry } from '../engine/render';
import { newDocument, type Parameter, type ReportDocument, type Scalar } from '../model';
import {
  applyParameters, cancelParameters, closePreview, configurePreview, editParameters, openPreview, renderPreview,
} from './openPreview';
import { previewedReport, previewState } from './previewState';
import { sessionStore } from './sessionStore';
import type { PreviewRender, PreviewRenderAnswer, PreviewRenderWatch, RenderedPage } from './types';

const NOW = Date.UTC(2026, 11, 15, 12);
const page = (width: number): RenderedPage => ({ width, height: 100, ops: [] });
const success = (pages: RenderedPage[], outline?: OutlineEntry[]): PreviewRenderAnswer => ({
  ok: true, pages, assets: [], manifest: { schemaVersion: 1, pageCount: pages.length, assets: [], generatedBy: 'test' }, outline,
});

function reportWith(parameters: Parameter[]): ReportDocument {
  return { ...newDocument('Omzet', '2026-12-15T00:00:00Z'), parameters };
}

let calls: { params: Record<string, Scalar>; now: number }[];
let answers: PreviewRenderAnswer[];

function useDocument(doc: ReportDocument): void {
  configurePreview({
    currentDocument: () => doc,
    now: () => NOW,
    render: (_, params, now) => {
      calls.push({ params, now });
      return Promise.resolve(answers.shift() ?? success([page(1)]));
    },
  });
}

beforeEach(() => {
  calls = [];
  answers = [];
});
afterEach(() => {
  closePreview();
  sessionStore.forgetReportValues();
});

const required = (name: string, type: Parameter['type'] = 'string'): Parameter => ({ id: `p-${name}`, name, type, required: true });

describe('openPreview', () => {
  test('renders with the defaults and the current instant', async () => {
    useDocument(reportWith([{ id: 'p-a', name: 'a', type: 'number', required: true, defaultValue: 7 }]));
    await openPreview();
    expect(calls).toEqual([{ params: { a: 7 }, now: NOW }]);
    expect([previewState.open.value, previewState.loading.value, previewState.pages.value]).toEqual([true, false, [page(1)]]);
  });

  test('asks for a required parameter without a value, then renders with what was entered', async () => {
    useDocument(reportWith([required('jaar', 'number'), required('regio')]));
    await openPreview();
    expect([previewState.parametersOpen.value, calls.length]).toEqual([true, 0]);

    await applyParameters({ jaar: '2026', regio: 'Noord' });
    expect(previewState.parametersOpen.value).toBe(false);
    expect(calls.map(call => call.params)).toEqual([{ jaar: 2026, regio: 'Noord' }]);

    // Remembered for the next preview, which no longer asks.
    closePreview();
    await openPreview();
    expect(calls.map(call => call.params)).toEqual([{ jaar: 2026, regio: 'Noord' }, { jaar: 2026, regio: 'Noord' }]);
  });

  test('parameters edited over a shown preview render again; cancelling keeps the preview', async () => {
    useDocument(reportWith([{ ...required('regio'), defaultValue: 'Zuid' }]));
    await openPreview();
    editParameters();
    cancelParameters();
    expect([previewState.open.value, previewState.parametersOpen.value, calls.length]).toEqual([true, false, 1]);
    editParameters();
    await applyParameters({ regio: 'West' });
    expect(calls.map(call => call.params)).toEqual([{ regio: 'Zuid' }, { regio: 'West' }]);
  });

  test('cancelling the first question closes the preview', async () => {
    useDocument(reportWith([required('regio')]));
    await openPreview();
    cancelParameters();
    expect([previewState.open.value, calls.length]).toEqual([false, 0]);
  });

  test('a failed render keeps the pages and outline shown before it and records the message', async () => {
    useDocument(reportWith([]));
    const outline = [{ level: 1, text: 'Noord', page: 2, y: 40 }];
    answers = [success([page(1), page(2)], outline), { ok: false, error: "render: onbekend element-kind 'chart' (registry, ADR 0005)" }];
    await openPreview();
    await applyParameters({});
    expect(previewedReport()).toMatchObject({ pages: [page(1), page(2)], outline });
    expect(previewState.error.value).toBe("render: onbekend element-kind 'chart' (registry, ADR 0005)");
  });

  test('only the newest of two overlapping renders is shown', async () => {
    let finishFirst: (answer: PreviewRenderAnswer) => void = () => undefined;
    configurePreview({
      currentDocument: () => reportWith([]),
      render: () => (calls.push({ params: {}, now: 0 }) === 1
        ? new Promise(resolve => { finishFirst = resolve; })
        : Promise.resolve(success([page(2)]))),
    });
    const first = openPreview();
    await applyParameters({});
    finishFirst(success([page(1)]));
    await first;
    expect(previewState.pages.value).toEqual([page(2)]);
  });

  test('a renderer that throws counts as a failed render', async () => {
    configurePreview({ currentDocument: () => reportWith([]), render: () => Promise.reject(new Error('preview-worker: weg')) });
    await openPreview();
    expect([previewState.error.value, previewState.loading.value]).toEqual(['preview-worker: weg', false]);
  });
});

describe('pages as they arrive', () => {
  /** A render held open: the test reports its pages and ends it. */
  function heldRenders() {
    const held: { watch: PreviewRenderWatch; finish(answer: PreviewRenderAnswer): void }[] = [];
    const render: PreviewRender = (_doc, _params, _now, watch) => new Promise(finish => { held.push({ watch: watch!, finish }); });
    configurePreview({ currentDocument: () => reportWith([]), render });
    return held;
  }
  const progress = (count: number, ...widths: number[]) => ({ pageCount: count, pages: widths.map(page), assets: [] });
  const shown = () => [previewState.pages.value.map(p => p.width), previewState.pageCount.value, previewState.loading.value];

  test('show while the render runs, with the final page count from the first part; the answer completes them', async () => {
    const held = heldRenders();
    const opened = openPreview();
    held[0].watch.onProgress(progress(3, 1));
    expect(shown()).toEqual([[1], 3, true]);
    held[0].watch.onProgress(progress(3, 1, 2));
    held[0].finish(success([page(1), page(2), page(3)]));
    await opened;
    expect(shown()).toEqual([[1, 2, 3], 3, false]);
    expect(previewState.manifest.value?.pageCount).toBe(3);
  });

  test('a newer render cancels the running one, whose later pages no longer reach the preview; closing cancels too', async () => {
    const held = heldRenders();
    void openPreview();
    held[0].watch.onProgress(progress(5, 1));
    const second = renderPreview();
    expect([held[0].watch.signal.aborted, held[1].watch.signal.aborted]).toEqual([true, false]);
    held[0].watch.onProgress(progress(5, 1, 2));
    held[0].finish(success([page(1), page(2)]));
    held[1].watch.onProgress(progress(2, 7));
    expect(shown()).toEqual([[7], 2, true]);
    held[1].finish(success([page(7), page(8)]));
    await second;
    void renderPreview();
    closePreview();
    expect(held[2].watch.signal.aborted).toBe(true);
  });

  test('a render that fails after some pages brings back the pages shown before it', async () => {
    const held = heldRenders();
    const opened = openPreview();
    held[0].finish(success([page(1), page(2)]));
    await opened;
    const again = renderPreview();
    held[1].watch.onProgress(progress(4, 9));
    held[1].finish({ ok: false, error: 'kapot' });
    await again;
    expect([...shown(), previewState.error.value, previewState.manifest.value?.pageCount]).toEqual([[1, 2], 2, false, 'kapot', 2]);
  });
});

describe('sessionStore', () => {
  test('recent colours: newest first, no repeats, at most 8, kept when a report is opened', () => {
    for (const colour of ['#1', '#2', '#3', '#4', '#5', '#6', '#7', '#8', '#9', '#3']) sessionStore.addRecentColour(colour);
    const memory: CredentialMemory = sessionStore.credentials;
    memory.set('rest-1', 'geheim');
    sessionStore.rememberParameterValues({ a: 1 });
    sessionStore.forgetReportValues();
    expect(sessionStore.recentColours).toEqual(['#3', '#9', '#8', '#7', '#6', '#5', '#4', '#2']);
    expect([sessionStore.credentials.get('rest-1'), sessionStore.parameterValue('a')]).toEqual([undefined, undefined]);
  });
});
