// The render worker's protocol: a request carries a numeric id, a copy of the document and optional
// parameters and instant; its answer carries the same id and the render, or `ok` false with a message.
// `answerRenderRequest` never throws: every failure, expected or not, becomes an answer.

import type { ReportDocument, Scalar } from '../../model/types';
import { renderReport, type Manifest, type RenderedPage } from '../render';

export interface RenderRequest {
  id: number;
  doc: ReportDocument;
  params?: Readonly<Record<string, Scalar>> | null;
  /** The instant for `now()` and `today()`: a Date, milliseconds since the epoch, or ISO-8601 text. */
  now?: Date | number | string | null;
}

export interface GeneratedAsset {
  id: string;
  bytes: Uint8Array;
}

export type RenderAnswer =
  | { id: number; ok: true; manifest: Manifest; pages: { schemaVersion: 1; pages: RenderedPage[] }; assets: GeneratedAsset[] }
  | { id: number; ok: false; error: string };

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

// Text that is no instant leaves the time to the render, as an absent instant does.
function instantOf(now: RenderRequest['now']): Date | number | null {
  if (typeof now !== 'string') return now ?? null;
  const ms = Date.parse(now);
  return Number.isNaN(ms) ? null : ms;
}

export function answerRenderRequest(request: RenderRequest): RenderAnswer {
  const id = typeof request?.id === 'number' ? request.id : -1;
  try {
    const result = renderReport(request.doc, { params: request.params, now: instantOf(request.now) });
    if (!result.ok) return { id, ok: false, error: result.error.message };
    const { manifest, pages, assets } = result.value;
    return { id, ok: true, manifest, pages, assets: [...assets].map(([assetId, bytes]) => ({ id: assetId, bytes })) };
  } catch (error) {
    return { id, ok: false, error: messageOf(error) };
  }
}

/** The buffers of an answer's images, each once, to move rather than copy them across. */
export function transferablesOf(answer: RenderAnswer): ArrayBuffer[] {
  if (!answer.ok) return [];
  return [...new Set(answer.assets.map((asset) => asset.bytes.buffer as ArrayBuffer))];
}
