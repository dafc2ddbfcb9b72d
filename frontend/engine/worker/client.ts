// The page's side of the render worker: one worker, started on first use; each request gets the
// next id and its own copies of the document and parameters, and its promise settles with the whole
// answer of that id, the pages of its parts included. Callers may watch the pages as they arrive and
// cancel a render they no longer need. A failing worker fails every waiting request and is replaced on
// the next one. A replacement render function can take the worker's place (tests, or rendering on the page).

import type { ReportDocument, Scalar } from '../../model/types';
import type { RenderedPage } from '../render';
import type { CancelRequest, GeneratedAsset, RenderAnswer, RenderRequest, WorkerMessage } from './protocol';

/** What the client needs of a worker; the browser's Worker fits. */
export interface WorkerLike {
  postMessage(message: unknown): void;
  terminate(): void;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  onmessageerror: ((event: MessageEvent) => void) | null;
}

/** A render function in place of the worker. */
export type PreviewRenderer = (request: RenderRequest) => RenderAnswer | Promise<RenderAnswer>;

/** The pages of a render so far, in order, with the images they use and the count the render will reach. */
export interface RenderProgress {
  pageCount: number;
  pages: readonly RenderedPage[];
  assets: readonly GeneratedAsset[];
}

export interface RenderWatch {
  /** Called as pages arrive, before the render's promise settles. */
  onProgress?(progress: RenderProgress): void;
  /** Aborting it cancels the render: the worker drops it and the promise settles as cancelled. */
  signal?: AbortSignal;
}

export interface RenderClient {
  render(doc: ReportDocument, params?: Readonly<Record<string, Scalar>> | null, now?: Date | number | null,
    watch?: RenderWatch, chartTexts?: RenderRequest['chartTexts']): Promise<RenderAnswer>;
  /** Installs a replacement render function (null: back to the worker); the running worker is stopped. */
  setPreviewRenderer(renderer: PreviewRenderer | null): void;
}

const STOPPED = 'preview-render: worker beëindigd';
export const CANCELLED = 'preview-render: afgebroken';

/** A render waiting for its answer, with the pages and images of its parts so far. */
interface Waiting {
  settle(answer: RenderAnswer): void;
  watch: RenderWatch;
  pages: RenderedPage[];
  assets: GeneratedAsset[];
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

const startRenderWorker = (): WorkerLike =>
  new Worker(new URL('./render.worker.ts', import.meta.url), { type: 'module' }) as unknown as WorkerLike;

export function createRenderClient(startWorker: () => WorkerLike = startRenderWorker): RenderClient {
  let worker: WorkerLike | null = null;
  let replacement: PreviewRenderer | null = null;
  let lastId = 0;
  const waiting = new Map<number, Waiting>();

  function failWaiting(message: string): void {
    const settles = [...waiting];
    waiting.clear();
    for (const [id, { settle }] of settles) settle({ id, ok: false, error: message });
  }

  // A part adds to the pages so far; the answer settles with all of them.
  function receive(message: WorkerMessage): void {
    const entry = waiting.get(message?.id);
    if (!entry) return;
    if ('part' in message) {
      entry.pages.push(...message.pages);
      entry.assets.push(...message.assets);
      entry.watch.onProgress?.({ pageCount: message.pageCount, pages: [...entry.pages], assets: [...entry.assets] });
      return;
    }
    waiting.delete(message.id);
    if (!message.ok || entry.pages.length === 0) return entry.settle(message);
    entry.settle({
      ...message,
      pages: { ...message.pages, pages: [...entry.pages, ...message.pages.pages] },
      assets: [...entry.assets, ...message.assets],
    });
  }

  function cancel(id: number): void {
    const entry = waiting.get(id);
    if (!entry) return;
    waiting.delete(id);
    try {
      worker?.postMessage({ cancel: id } satisfies CancelRequest);
    } catch {
      // A worker that cannot take the cancel fails on its own; the caller has its answer either way.
    }
    entry.settle({ id, ok: false, error: CANCELLED });
  }

  function stopWorker(message: string): void {
    worker?.terminate();
    worker = null;
    failWaiting(message);
  }

  function runningWorker(): WorkerLike {
    if (worker) return worker;
    const started = startWorker();
    started.onmessage = (event) => receive(event.data as WorkerMessage);
    started.onerror = (event) => {
      event.preventDefault?.();
      if (worker === started) stopWorker(`preview-worker: ${event.message || 'onbekende fout'}`);
    };
    started.onmessageerror = () => {
      if (worker === started) stopWorker('preview-worker: antwoord niet leesbaar');
    };
    worker = started;
    return started;
  }

  async function viaReplacement(render: PreviewRenderer, request: RenderRequest): Promise<RenderAnswer> {
    try {
      return await render(request);
    } catch (error) {
      return { id: request.id, ok: false, error: messageOf(error) };
    }
  }

  return {
    render(doc, params, now, watch = {}, chartTexts) {
      const id = ++lastId;
      let request: RenderRequest;
      try {
        request = { id, doc: structuredClone(doc), params: structuredClone(params ?? undefined), now: now ?? undefined };
        if (chartTexts) request.chartTexts = { ...chartTexts };
      } catch (error) {
        return Promise.resolve({ id, ok: false, error: `preview-worker: ${messageOf(error)}` });
      }
      if (replacement) return viaReplacement(replacement, request);
      if (watch.signal?.aborted) return Promise.resolve({ id, ok: false, error: CANCELLED });
      return new Promise<RenderAnswer>((settle) => {
        waiting.set(id, { settle, watch, pages: [], assets: [] });
        watch.signal?.addEventListener('abort', () => cancel(id), { once: true });
        try {
          runningWorker().postMessage(request);
        } catch (error) {
          stopWorker(`preview-worker: ${messageOf(error)}`);
        }
      });
    },
    setPreviewRenderer(renderer) {
      replacement = renderer;
      stopWorker(STOPPED);
    },
  };
}

let shared: RenderClient | null = null;
const sharedClient = () => (shared ??= createRenderClient());

/** Renders a document in the page's one render worker. */
export const renderInWorker: RenderClient['render'] = (doc, params, now, watch, chartTexts) =>
  sharedClient().render(doc, params, now, watch, chartTexts);

/** Installs a replacement render function for the page's renders (null: back to the worker). */
export const setPreviewRenderer: RenderClient['setPreviewRenderer'] = (renderer) => sharedClient().setPreviewRenderer(renderer);
