import { describe, expect, test } from 'vitest';
import { opParts } from './opsToHtml';
import { printDocument } from './printDocument';
import { printBox } from './printPlacement';
import type { RenderOp, TextOp } from './types';

const text = (more: Partial<TextOp>): TextOp => ({
  op: 'text', x: 40, y: 20, w: 30, h: 14.4, text: 'Abc', family: 'Arial', size: 12, color: '#000', halign: 'left',
  valign: 'top', lineHeight: 1.2, ...more,
});
const rect = (x: number, y: number, w: number, h: number): RenderOp => ({ op: 'rect', x, y, w, h, fill: '#eee' });
const noImages = () => undefined;

// Lengths are cut to 64ths of a pixel (14.4 → 14.390625), as the browser keeps them, so margins cancel exactly.
describe('where an op prints', () => {
  test.each<[string, RenderOp, string | undefined]>([
    ['left text: its left edge', text({}), 'margin:20px 0 -20px 40px'],
    ['right text: a block up to its right edge', text({ halign: 'right' }), 'margin:20px 0 -20px;width:70px'],
    ['centred text: a block centred on its middle', text({ halign: 'center' }), 'margin:20px 0 -20px;width:110px'],
    ['bottom text in a taller box', text({ valign: 'bottom', h: 30 }), 'margin:35.609375px 0 -35.609375px 40px'],
    ['middle text in a taller box', text({ valign: 'middle', h: 30 }), 'margin:27.796875px 0 -27.796875px 40px'],
    ['as wide as its text, whatever its alignment', text({ w: 0, h: 0, halign: 'right' }), 'margin:20px 0 -20px 40px;width:max-content'],
    ['right text that may run past the page edge keeps its box', text({ halign: 'right', x: 10, w: 60 }),
      'margin:20px 0 -34.390625px 10px;width:60px;height:14.390625px'],
    ['two lines keep their box', text({ text: 'a\nb', h: 28.8 }), 'margin:20px 0 -48.796875px 40px;width:30px;height:28.796875px'],
    ['a rect', rect(1.5, 2, 30, 40), 'margin:2px 0 -42px 1.5px;width:30px;height:40px'],
    ['turned text stays apart', text({ rotation: 90 }), undefined],
    ['transparent text stays apart', text({ opacity: 0.5 }), undefined],
    ['a box above the page stays apart', rect(0, -3, 10, 10), undefined],
    ['a diagonal line stays apart', { op: 'line', x1: 0, y1: 0, x2: 10, y2: 10, color: '#000', thickness: 1 }, undefined],
  ])('%s', (_, op, style) => {
    const box = printBox(opParts(op, noImages));
    expect(box.placement).toBe(style === undefined ? 'apart' : 'flow');
    if (style !== undefined) expect(box.style).toBe(style);
  });
});

// The browser paints a block's backgrounds before its texts and images, and absolutely positioned boxes last;
// a layer keeps the ops' own order where that would differ.
describe('paint layers', () => {
  test.each<[string, RenderOp[], number]>([
    ['a background before its text', [rect(30, 10, 100, 30), text({})], 0],
    ['a background over an earlier text', [text({}), rect(30, 10, 100, 30)], 1],
    ['over a text that runs past its measured width', [text({ text: 'A much longer text', w: 20 }), rect(100, 20, 20, 10)], 1],
    ['a row rule under a text', [text({}), rect(40, 34.4, 100, 1)], 0],
    ['after a box apart, the rest in one layer', [text({ opacity: 0.3 }), text({}), text({ y: 60 }), rect(0, 80, 5, 5)], 1],
    ['a layer per background that would hide', [text({}), rect(30, 10, 100, 30), text({ y: 60 }), rect(30, 50, 100, 30)], 2],
  ])('%s', (_, ops, layers) => {
    const html = printDocument({ pages: [{ width: 800, height: 600, ops }], title: '', assets: { generated: [], document: [] } });
    expect(html.split('<div class="cvn-print-layer">').length - 1).toBe(layers);
  });
});
