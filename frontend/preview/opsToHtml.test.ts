import { describe, expect, test } from 'vitest';
import { safeCssColor } from './cssValues';
import { opsToHtml } from './opsToHtml';
import type { PathOp } from '../engine/render/types';
import type { LineOp, RenderOp, ResolveSource, TextOp } from './types';

const noSources: ResolveSource = () => undefined;
const box = (op: RenderOp, resolve = noSources) => opsToHtml(op, resolve);
const text = (over: Partial<TextOp> = {}): TextOp => ({
  op: 'text', x: 10, y: 20, w: 50, h: 14.4, text: 'Hallo', family: 'Arial', size: 12,
  color: '#333', halign: 'left', valign: 'top', lineHeight: 1.2, ...over,
});
const line = (x1: number, y1: number, x2: number, y2: number, over: Partial<LineOp> = {}): LineOp =>
  ({ op: 'line', x1, y1, x2, y2, color: '#000', thickness: 2, ...over });

describe('text ops', () => {
  test('a plain line of text', () => {
    expect(box(text())).toEqual({
      kind: 'div', text: 'Hallo', classes: [],
      style: {
        position: 'absolute', left: '10px', top: '20px', width: '50px', height: '14.4px', display: 'flex',
        justifyContent: 'flex-start', alignItems: 'flex-start',
        fontFamily: "'Liberation Sans', Arial, 'Helvetica Neue', sans-serif", fontSize: '12px', lineHeight: '14.4px',
        color: '#333', textAlign: 'left', whiteSpace: 'pre', overflow: 'visible',
      },
    });
  });

  test.each([
    [{ family: 'Times New Roman' }, { fontFamily: "'Liberation Serif', 'Times New Roman', Times, serif" }],
    [{ family: 'Courier New' }, { fontFamily: "'Liberation Mono', 'Courier New', Courier, monospace" }],
    [{ family: 'x; background: url(a)' }, { fontFamily: "'Liberation Sans', Arial, 'Helvetica Neue', sans-serif" }],
    [{ halign: 'center', valign: 'middle' }, { justifyContent: 'center', alignItems: 'center', textAlign: 'center' }],
    [{ halign: 'right', valign: 'bottom' }, { justifyContent: 'flex-end', alignItems: 'flex-end', textAlign: 'right' }],
    [{ lineHeight: undefined, size: 10 }, { lineHeight: '12px' }],
    [{ lineHeight: 1.5, size: 11 }, { lineHeight: '16.5px' }],
    [{ w: 0 }, { width: 'max-content' }],
    [{ bold: true, italic: true, underline: true }, { fontWeight: 'bold', fontStyle: 'italic', textDecoration: 'underline' }],
    [{ rotation: -45, opacity: 0.3 }, { transform: 'rotate(-45deg)', transformOrigin: 'center', opacity: '0.3' }],
  ] as [Partial<TextOp>, Record<string, string>][])('%j', (over, want) => {
    expect(box(text(over)).style).toMatchObject(want);
  });

  test.each([
    ['#NAME?', ['preview-sentinel']], ['#DIV/0! in kolom', ['preview-sentinel']], ['#CYCLE?', ['preview-sentinel']],
    ['Totaal #NAME?', []], ['#name?', []],
  ])('class of %j', (value, classes) => expect(box(text({ text: value })).classes).toEqual(classes));
});

describe('shapes', () => {
  const geometry = { position: 'absolute', left: '1px', top: '2px', width: '30px', height: '40px' };
  test.each([
    [{ op: 'rect', x: 1, y: 2, w: 30, h: 40 }, geometry],
    [{ op: 'rect', x: 1, y: 2, w: 30, h: 40, fill: '#eee', radius: 4 }, { ...geometry, background: '#eee', borderRadius: '4px' }],
    [{ op: 'rect', x: 1, y: 2, w: 30, h: 40, stroke: 'red' },
      { ...geometry, border: '1px solid red', boxSizing: 'border-box' }],
    [{ op: 'ellipse', x: 1, y: 2, w: 30, h: 40, fill: 'rgb(0, 128, 255)', stroke: '#000', strokeWidth: 0.5 },
      { ...geometry, background: 'rgb(0, 128, 255)', border: '0.5px solid #000', boxSizing: 'border-box', borderRadius: '50%' }],
  ] as [RenderOp, Record<string, string>][])('%j', (op, style) => expect(box(op)).toEqual({ kind: 'div', style, classes: [] }));
});

describe('line ops', () => {
  test.each([
    ['horizontal', line(10, 5, 110, 5), { left: '10px', top: '5px', width: '100px', height: '2px' }],
    ['horizontal drawn right to left', line(110, 5, 10, 5), { left: '10px', top: '5px', width: '100px', height: '2px' }],
    ['vertical drawn upwards', line(3, 80, 3, 20), { left: '3px', top: '20px', width: '2px', height: '60px' }],
    ['a single point', line(3, 3, 3, 3), { width: '2px', height: '2px' }],
  ])('%s', (_, op, want) => {
    const style = box(op).style;
    expect(style).toMatchObject({ position: 'absolute', backgroundColor: '#000', ...want });
    expect(style.transform).toBeUndefined();
  });

  test('a diagonal line is one rotated box whichever end comes first', () => {
    const forward = box(line(0, 0, 30, 40)).style;
    expect(forward).toMatchObject({
      left: '0px', top: '0px', width: '50px', height: '2px', transformOrigin: '0 0',
      transform: `rotate(${Math.atan2(40, 30)}rad)`,
    });
    expect(box(line(30, 40, 0, 0)).style).toEqual(forward);
    expect(box(line(0, 40, 30, 0)).style.transform).toBe(`rotate(${Math.atan2(-40, 30)}rad)`);
  });

  test.each([
    ['dashed horizontal', line(0, 0, 100, 0, { thickness: 1, dash: [4, 3] }),
      'repeating-linear-gradient(to right, #000 0px 4px, transparent 4px 7px)'],
    ['dashed vertical', line(0, 0, 0, 50, { dash: [2, 1, 0.1, 0.2] }),
      'repeating-linear-gradient(to bottom, #000 0px 2px, transparent 2px 3px, #000 3px 3.1px, transparent 3.1px 3.3px)'],
    ['dashed diagonal runs along the box', line(0, 0, 30, 40, { dash: [5, 5] }),
      'repeating-linear-gradient(to right, #000 0px 5px, transparent 5px 10px)'],
  ])('%s', (_, op, gradient) => {
    const style = box(op).style;
    expect(style.backgroundColor).toBe('transparent');
    expect(style.backgroundImage).toBe(gradient);
  });

  test('a dashed 100 × 0 line keeps its length and thickness', () => {
    expect(box(line(0, 0, 100, 0, { thickness: 1, dash: [4, 3] })).style).toMatchObject({ width: '100px', height: '1px' });
  });

  test.each([[[]], [[0, 0]], [[4, -3]]])('dash %j draws a solid line', dash => {
    const style = box(line(0, 0, 100, 0, { dash })).style;
    expect([style.backgroundColor, style.backgroundImage]).toEqual(['#000', undefined]);
  });
});

describe('images', () => {
  const resolve: ResolveSource = (id, origin) => (id === 'logo' && origin === 'document') || (id === 'ra1' && origin === 'generated')
    ? `data:${id}` : undefined;
  test.each([
    [{ op: 'image', x: 0, y: 0, w: 10, h: 20, assetId: 'logo', fit: 'cover' }, 'img', 'data:logo', 'cover'],
    [{ op: 'image', x: 0, y: 0, w: 10, h: 20, assetId: 'logo', fit: 'x;y' }, 'img', 'data:logo', 'contain'],
    [{ op: 'barcode', x: 0, y: 0, w: 10, h: 20, assetId: 'ra1' }, 'img', 'data:ra1', 'fill'],
    [{ op: 'image', x: 0, y: 0, w: 10, h: 20, assetId: 'ra1', fit: 'fill' }, 'placeholder', undefined, undefined],
    [{ op: 'barcode', x: 0, y: 0, w: 10, h: 20, assetId: 'logo' }, 'placeholder', undefined, undefined],
  ] as [RenderOp, string, string | undefined, string | undefined][])('%j', (op, kind, src, fit) => {
    const html = box(op, resolve);
    expect([html.kind, html.src, html.style.objectFit]).toEqual([kind, src, fit]);
    expect(html.style).toMatchObject({ position: 'absolute', left: '0px', top: '0px', width: '10px', height: '20px' });
  });
});

describe('paths', () => {
  const svgOf = (html: ReturnType<typeof box>) => decodeURIComponent(html.src!.replace('data:image/svg+xml,', ''));

  test('a closed path is a filled polygon in an image over its points, grown by half the stroke', () => {
    const html = box({ op: 'path', points: [10, 20, 40, 20, 25, 50], closed: true, fill: '#1f4e8c', stroke: '#fff', strokeWidth: 2 });
    expect(html.kind).toBe('img');
    expect(html.style).toEqual({ position: 'absolute', left: '9px', top: '19px', width: '32px', height: '32px' });
    expect(svgOf(html)).toBe('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="9 19 32 32">'
      + '<polygon points="10,20 40,20 25,50" fill="#1f4e8c" stroke="#fff" stroke-width="2" stroke-linejoin="round"/></svg>');
  });

  test.each([
    [{ closed: false, stroke: 'red', fill: 'blue' }, '<polyline points="0,0 10,5 20,0" fill="none" stroke="red" stroke-width="1"'],
    [{ closed: true, fill: 'rgb(1, 2, 3)' }, '<polygon points="0,0 10,5 20,0" fill="rgb(1, 2, 3)"/>'],
  ] as [Partial<PathOp>, string][])('%j', (over, shape) => {
    expect(svgOf(box({ op: 'path', points: [0, 0, 10, 5, 20, 0], closed: false, ...over }))).toContain(shape);
  });

  test('a path with fewer than two points or a broken point list draws nothing', () => {
    expect(box({ op: 'path', points: [1, 2], closed: true, fill: 'red' }).kind).toBe('div');
    expect(box({ op: 'path', points: null as unknown as number[], closed: true, fill: 'red' }).kind).toBe('div');
  });
});

describe('colours from the document', () => {
  test.each([
    '#abc', '#ABCD', '#a1b2c3', '#a1b2c3d4', 'red', 'Transparent', 'rgb(1, 2, 3)', 'rgba(1,2,3,0.5)',
    'rgb(10% 20% 30% / 50%)', 'hsl(120, 50%, 25%)', 'hsla(120deg 50% 25% / .5)',
  ])('%s is kept', colour => expect(safeCssColor(colour)).toBe(colour));

  test.each([
    'red; background: url(http://x/)', 'url(http://x/)', '#12', '#abcdeg', 'rgb(1, 2)', 'rgb(var(--x), 2, 3)',
    'expression(alert(1))', 'red}body{display:none', '"red"', 'image-set("a.png" 1x)', 'rgb(1,2,3);x:y', '',
  ])('%s is left out', colour => {
    expect(safeCssColor(colour)).toBeUndefined();
    const styles = [
      box(text({ color: colour })).style,
      box({ op: 'rect', x: 0, y: 0, w: 1, h: 1, fill: colour, stroke: colour }).style,
      box({ op: 'ellipse', x: 0, y: 0, w: 1, h: 1, fill: colour, stroke: colour }).style,
      box(line(0, 0, 9, 0, { color: colour })).style,
      box(line(0, 0, 9, 0, { color: colour, dash: [1, 1] })).style,
    ];
    for (const style of styles) {
      for (const name of ['color', 'background', 'border', 'backgroundImage']) expect(style).not.toHaveProperty(name);
      expect([undefined, 'transparent']).toContain(style.backgroundColor);
    }
    // A path whose only colours are unsafe paints nothing at all.
    expect(box({ op: 'path', points: [0, 0, 9, 9], closed: true, fill: colour, stroke: colour }).kind).toBe('div');
  });
});
