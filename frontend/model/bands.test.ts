import { describe, expect, test } from 'vitest';
import { createBand, normalizeCoreBands } from './bands';
import { newDocument } from './newDocument';
import { createElement } from './registry';
import type { BandType } from './types';

const NOW = '2025-01-15T10:00:00Z';
const shape = (types: BandType[]) => {
  const doc = { ...newDocument('x', NOW), bands: types.map(t => createBand(t)) };
  return normalizeCoreBands(doc).bands.map(b => `${b.type}${b.visible ? '' : ' (hidden)'}:${b.height}`);
};

describe('normalizeCoreBands', () => {
  test.each<[BandType[], string[]]>([
    [['detail'], ['report-header:40', 'page-header (hidden):32', 'detail:80', 'page-footer (hidden):32', 'report-footer:40']],
    [['group-header', 'group-footer'], ['report-header:40', 'page-header (hidden):32', 'group-header:80', 'detail:80', 'group-footer:80', 'page-footer (hidden):32', 'report-footer:40']],
    [['report-footer', 'page-header', 'report-header'], ['detail:80', 'page-footer (hidden):32', 'report-footer:80', 'page-header:80', 'report-header:80']],
  ])('%j', (types, want) => expect(shape(types)).toEqual(want));

  test('a complete document comes back as the same object', () => {
    const doc = newDocument('x', NOW);
    expect(normalizeCoreBands(doc)).toBe(doc);
  });
});

test('newDocument has the five core bands, all shown, A4 and 10 mm margins', () => {
  const doc = newDocument('Naamloos rapport', NOW);
  expect(doc.bands.map(b => b.type)).toEqual(['report-header', 'page-header', 'detail', 'page-footer', 'report-footer']);
  expect(doc.bands.every(b => b.visible)).toBe(true);
  expect(doc.meta).toEqual({ name: 'Naamloos rapport', createdAt: NOW, updatedAt: NOW });
  expect(doc.page).toEqual({ format: 'a4', orientation: 'portrait', unit: 'mm', margins: { top: 10, right: 10, bottom: 10, left: 10 } });
  expect(new Set(doc.bands.map(b => b.id)).size).toBe(5);
  expect(doc.bands[0].id).toMatch(/^band-[0-9a-f]{8}$/);
});

describe('createElement', () => {
  test('a line at the default spot, with its own copy of the defaults', () => {
    const a = createElement('line');
    const b = createElement('barcode', { x: 5, y: 6 });
    if (!a.ok || !b.ok) throw new Error('unexpected');
    expect(a.value).toMatchObject({ kind: 'line', x: 12, y: 12, w: 140, h: 0, visible: true, locked: false, props: { thickness: 1 } });
    expect(a.value.id).toMatch(/^line-[0-9a-f]{8}$/);
    expect(b.value).toMatchObject({ x: 5, y: 6, w: 140, h: 40, props: { value: '1234567890128', module: 2 } });
    (a.value.props as { thickness: number }).thickness = 9;
    const c = createElement('line');
    expect(c.ok && c.value.props).toEqual({ thickness: 1 });
  });

  test('an unknown kind is refused', () => {
    expect(createElement('sparkline')).toEqual({ ok: false, error: { code: 'invalid-args', message: "createElement: onbekend element-kind 'sparkline' (registry, ADR 0005)" } });
    expect(createElement('toString').ok).toBe(false);
  });
});
