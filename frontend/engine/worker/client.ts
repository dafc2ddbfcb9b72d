// The page's side of the render worker: one worker, started on first use; each request gets the
// next id and its own copies of the document and parameters, and its promise settles with the answer
// of that id. A failing worker fails every waiting request and is replaced on the next one. A
// replacement render function can take the worker's place (tests, or rendering on the page).

import type { ReportDocument, Scalar } from '../../model/types';
import type { RenderAnswer, RenderRequest } from './protocol';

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

export interface RenderClient {
  render(doc: ReportDocument, params?: Readonly<Record<string, Scalar>> | null, now?: Date | number | null): Promise<RenderAnswer>;
  /** Installs a replacement render function (null: back to the worker); the running worker is stopped. */
  setPreviewRenderer(renderer: PreviewRenderer | null): void;
}

const STOPPED = 'preview-render: worker beëindigd';

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

const startRenderWorker = (): WorkerLike =>
  new Worker(new URL('./render.worker.ts', import.meta.url), { type: 'module' }) as unknown as WorkerLike;

export function createRenderClient(startWorker: () => WorkerLike = startRenderWorker): RenderClient {
  let worker: WorkerLike | null = null;
  let replacement: PreviewRenderer | null = null;
  let lastId = 0;
  const waiting = new Map<number, (answer: RenderAnswer) => void>();

  function failWaiting(message: string): void {
    const settles = [...waiting];
    waiting.clear();
    for (const [id, settle] of settles) settle({ id, ok: false, error: message });
  }

  function stopWorker(message: string): void {
    worker?.terminate();
    worker = null;
    failWaiting(message);
  }

  function runningWorker(): WorkerLike {
    if (worker) return worker;
    const started = startWorker();
    started.onmessage = (event) => {
      const answer = event.data as RenderAnswer;
      const settle = waiting.get(answer?.id);
      if (!settle) return;
      waiting.delete(answer.id);
      settle(answer);
    };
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
    render(doc, params, now) {
      const id = ++lastId;
      let request: RenderRequest;
      try {
        request = { id, doc: structuredClone(doc), params: structuredClone(params ?? undefined), now: now ?? undefined };
      } catch (error) {
        return Promise.resolve({ id, ok: false, error: `preview-worker: ${messageOf(error)}` });
      }
      if (replacement) return viaReplacement(replacement, request);
      return new Promise<RenderAnswer>((settle) => {
        waiting.set(request.id, settle);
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
export const renderInWorker: RenderClient['render'] = (doc, params, now) => sharedClient().render(doc, params, now);

/** Installs a replacement render function for the page's renders (null: back to the worker). */
export const setPreviewRenderer: RenderClient['setPreviewRenderer'] = (renderer) => sharedClient().setPreviewRenderer(renderer);
