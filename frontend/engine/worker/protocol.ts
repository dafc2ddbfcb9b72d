// The render worker's protocol: a request carries a numeric id, a copy of the document and optional
// parameters and instant. The worker may first answer parts (pages in order, with the page count),
// then always one answer with the same id: the rest of the pages and the manifest, or `ok` false with a
// message. A cancel names a request whose answers are no longer wanted. Nothing here throws: every
// failure, expected or not, becomes an answer.

import type { ReportDocument, Scalar } from '../../model/types';
import type { ChartTexts } from '../chart/types';
import { renderReport, type Manifest, type RenderedPage, type RenderedPages } from '../render';

export interface RenderRequest {
  id: number;
  doc: ReportDocument;
  params?: Readonly<Record<string, Scalar>> | null;
  /** The instant for `now()` and `today()`: a Date, milliseconds since the epoch, or ISO-8601 text. */
  now?: Date | number | string | null;
  /** Words charts write in the interface's language; absent: English. */
  chartTexts?: Partial<ChartTexts>;
}

/** Stops the render with this id: it posts nothing more, or never starts when it still waits. */
export interface CancelRequest {
  cancel: number;
}

export interface GeneratedAsset {
  id: string;
  bytes: Uint8Array;
}

/** Pages of a render still running, following those of earlier parts, with the images they made. */
export interface RenderPart {
  id: number;
  part: true;
  /** The number of pages the whole render will have: the layout is complete before any page is drawn. */
  pageCount: number;
  pages: RenderedPage[];
  assets: GeneratedAsset[];
}

/** The end of a render; its pages and assets follow those of the parts before it, its outline covers them all. */
export type RenderAnswer =
  | { id: number; ok: true; manifest: Manifest; pages: RenderedPages; assets: GeneratedAsset[] }
  | { id: number; ok: false; error: string };

export type WorkerMessage = RenderPart | RenderAnswer;

export const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

// Text that is no instant leaves the time to the render, as an absent instant does.
export function instantOf(now: RenderRequest['now']): Date | number | null {
  if (typeof now !== 'string') return now ?? null;
  const ms = Date.parse(now);
  return Number.isNaN(ms) ? null : ms;
}

/** The whole render in one answer, without parts. */
export function answerRenderRequest(request: RenderRequest): RenderAnswer {
  const id = typeof request?.id === 'number' ? request.id : -1;
  try {
    const result = renderReport(request.doc, { params: request.params, now: instantOf(request.now), chartTexts: request.chartTexts });
    if (!result.ok) return { id, ok: false, error: result.error.message };
    const { manifest, pages, assets } = result.value;
    return { id, ok: true, manifest, pages, assets: [...assets].map(([assetId, bytes]) => ({ id: assetId, bytes })) };
  } catch (error) {
    return { id, ok: false, error: messageOf(error) };
  }
}

/** The buffers of a message's images, each once, to move rather than copy them across. */
export function transferablesOf(message: WorkerMessage): ArrayBuffer[] {
  if (!('assets' in message)) return [];
  return [...new Set(message.assets.map((asset) => asset.bytes.buffer as ArrayBuffer))];
}
