// What the canvas shows while a pointer gesture runs and nothing has reached the document yet: the
// moving selection's offset (`groupDrag`), guide lines, the marquee, the live rectangle of a resize and the
// live height of a band. Releasing or cancelling a gesture empties it.

import { signal } from '@preact/signals';
import type { Guide, Rect } from '../canvas/types';

export interface CanvasLive {
  /** The moving elements (the dragged one included) and their offset in document pixels. */
  drag?: { ids: string[]; dx: number; dy: number };
  /** Guide lines in the coordinates of the band they belong to. */
  guides?: { bandId: string; lines: Guide[] };
  /** The marquee on the page, in document pixels. */
  marquee?: Rect;
  /** A resized element's rectangle within its band. */
  resize?: { elementId: string; bandId: string; rect: Rect };
  bandHeight?: { bandId: string; height: number };
}

export const canvasLive = signal<CanvasLive | undefined>(undefined);

/** The other selected elements' live offset while one of them is dragged. */
export const groupDrag = signal<{ ids: string[]; dx: number; dy: number } | undefined>(undefined);

/** The text element being edited in place on the canvas. */
export const inlineEditId = signal<string | undefined>(undefined);
