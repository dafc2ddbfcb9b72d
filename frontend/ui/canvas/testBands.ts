// Small bands and elements for the canvas tests.

import type { Band, ReportElement } from '../../model';

export function box(id: string, x: number, y: number, w: number, h: number, locked = false): ReportElement {
  return { id, kind: 'shape', x, y, w, h, visible: true, locked, props: { shape: 'rect' } } as unknown as ReportElement;
}

export function band(id: string, height: number, elements: ReportElement[] = []): Band {
  return { id, type: 'detail', height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements };
}
