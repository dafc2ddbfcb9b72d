// The worker's work list: renders run one at a time in the order they arrive. Each lays out the whole
// report first (so every page knows the page count), posts its first page alone, then the rest in
// slices of about `sliceMs` of drawing, giving way between slices so a cancel can reach it. A cancelled
// render posts nothing more; a failure at any point ends the render with a failed answer.

import { startRender, withOutline, type PageRenderer } from '../render';
import {
  instantOf, messageOf, transferablesOf, type CancelRequest, type GeneratedAsset, type RenderRequest, type WorkerMessage,
} from './protocol';

/** What the work list needs of the worker around it. */
export interface JobHost {
  post(message: WorkerMessage, transfer: ArrayBuffer[]): void;
  /** Runs `next` later, after the messages that arrived meanwhile. */
  later(next: () => void): void;
  /** A clock in milliseconds. */
  now(): number;
}

export interface RenderJobs {
  receive(message: RenderRequest | CancelRequest): void;
}

export const SLICE_MS = 40;

export function createRenderJobs(host: JobHost, sliceMs = SLICE_MS): RenderJobs {
  const queue: RenderRequest[] = [];
  let running: { id: number; cancelled: boolean } | null = null;

  function startNext(): void {
    const request = queue.shift();
    if (!request) {
      running = null;
      return;
    }
    running = { id: typeof request.id === 'number' ? request.id : -1, cancelled: false };
    run(request, running);
  }

  // Posts a message; one that cannot be posted ends the render with a failed answer instead.
  function send(message: WorkerMessage): boolean {
    try {
      host.post(message, transferablesOf(message));
      return true;
    } catch (error) {
      host.post({ id: message.id, ok: false, error: messageOf(error) }, []);
      return false;
    }
  }

  function run(request: RenderRequest, job: { id: number; cancelled: boolean }): void {
    const { id } = job;
    const renderer = begin(request, id);
    if (!renderer) return startNext();
    let next = 0;
    const slice = () => {
      if (job.cancelled) return startNext();
      try {
        const began = host.now();
        const pages = [renderer.drawPage(next++)];
        while (next > 1 && next < renderer.pageCount && host.now() - began < sliceMs) pages.push(renderer.drawPage(next++));
        const assets: GeneratedAsset[] = renderer.takeNewAssets().map(([assetId, bytes]) => ({ id: assetId, bytes }));
        if (next >= renderer.pageCount) {
          send({ id, ok: true, manifest: renderer.manifest(), pages: withOutline(pages, renderer.outline), assets });
          return startNext();
        }
        if (send({ id, part: true, pageCount: renderer.pageCount, pages, assets })) return host.later(slice);
      } catch (error) {
        send({ id, ok: false, error: messageOf(error) });
      }
      startNext();
    };
    slice();
  }

  // Lays the report out; a failure is answered at once and gives no renderer.
  function begin(request: RenderRequest, id: number): PageRenderer | null {
    try {
      const started = startRender(request.doc, { params: request.params, now: instantOf(request.now), chartTexts: request.chartTexts });
      if (started.ok) return started.value;
      send({ id, ok: false, error: started.error.message });
    } catch (error) {
      send({ id, ok: false, error: messageOf(error) });
    }
    return null;
  }

  return {
    receive(message) {
      if (message && typeof message === 'object' && 'cancel' in message) {
        const waiting = queue.findIndex((request) => request.id === message.cancel);
        if (waiting >= 0) queue.splice(waiting, 1);
        else if (running?.id === message.cancel) running.cancelled = true;
        return;
      }
      queue.push(message);
      if (!running) startNext();
    },
  };
}
