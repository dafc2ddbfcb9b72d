import { describe, expect, test } from 'vitest';
import { sampleDocument } from '../../model/testFixtures';
import { marginPx, pageSizePx } from '../../model';
import { overlaps, pageGeometry, round2, toDocumentPoint } from './geometry';

describe('page geometry', () => {
  test('bands stack from the top margin at the zoom, hidden ones included', () => {
    const doc = sampleDocument();
    doc.bands[0].visible = false;
    const g = pageGeometry(doc, 2);
    const top = marginPx(doc.page, 'top');
    expect(g.page.w).toBeCloseTo(pageSizePx(doc.page).width * 2);
    expect(g.bands[0].rect.y).toBeCloseTo(top * 2);
    expect(g.bands[1].rect.y).toBeCloseTo((top + doc.bands[0].height) * 2);
    expect(g.bands[1].rect.x).toBeCloseTo(marginPx(doc.page, 'left') * 2);
  });
  test('pointer to document pixels, rounding and overlap', () => {
    expect(toDocumentPoint({ x: 130, y: 60 }, { x: 10, y: 20 }, 2)).toEqual({ x: 60, y: 20 });
    expect(Object.is(round2(-0.001), 0)).toBe(true);
    expect(round2(1.005 + 1e-9)).toBe(1.01);
    expect(overlaps({ x: 0, y: 0, w: 10, h: 10 }, { x: 10, y: 0, w: 5, h: 5 })).toBe(false);
    expect(overlaps({ x: 0, y: 0, w: 10, h: 10 }, { x: 9.9, y: 9.9, w: 5, h: 5 })).toBe(true);
  });
});
