// Inflating one ZIP entry without trusting its declared size: the output is counted while it is made,
// and inflation stops as soon as it passes the allowed number of bytes.

import { Inflate } from 'fflate';

/** Compressed bytes fed per step; deflate expands at most about 1032 times, so one step stays small. */
const STEP = 16 * 1024;

export type InflateResult = { ok: true; bytes: Uint8Array } | { ok: false; tooLarge: boolean; reason: string };

/** The inflated bytes of a raw deflate stream, unless they would exceed `limit` bytes. */
export function inflateLimited(data: Uint8Array, limit: number): InflateResult {
  const chunks: Uint8Array[] = [];
  let total = 0;
  let finished = false;
  const inflater = new Inflate((chunk, final) => {
    chunks.push(chunk);
    total += chunk.length;
    finished ||= final;
  });
  try {
    for (let at = 0; at < data.length && !finished; at += STEP) {
      inflater.push(data.subarray(at, at + STEP), at + STEP >= data.length);
      if (total > limit) return { ok: false, tooLarge: true, reason: 'te groot' };
    }
  } catch (error) {
    return { ok: false, tooLarge: false, reason: `inflate mislukt (${(error as Error).message})` };
  }
  if (!finished) return { ok: false, tooLarge: false, reason: 'deflate-stroom is afgekapt' };
  if (chunks.length === 1) return { ok: true, bytes: chunks[0] };
  const bytes = new Uint8Array(total);
  let offset = 0;
  for (const chunk of chunks) { bytes.set(chunk, offset); offset += chunk.length; }
  return { ok: true, bytes };
}
