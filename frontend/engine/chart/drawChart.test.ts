import { describe, expect, test } from 'vitest';
import type { ChartProps, Row } from '../../model/types';
import { STYLE_DEFAULTS, measureText } from '../layout';
import { roundOp } from '../render/roundOp';
import type { Op, PathOp, RectOp, TextOp } from '../render/types';
import { drawChart } from './drawChart';
import { CHART_PALETTE } from './palette';
import { ENGLISH_CHART_TEXTS } from './types';

const BOX = { x: 10, y: 20, w: 400, h: 240 };
const sales: Row[] = [
  { region: 'North', q1: 10, q2: 4 }, { region: 'South', q1: -6, q2: 8 }, { region: 'East', q1: 3, q2: -2 },
];

function draw(over: Partial<ChartProps>, rows: readonly Row[] = sales, reportLocale?: string): Op[] {
  const props: ChartProps = { chartType: 'bar', category: 'region', series: [{ value: 'q1', aggregate: 'sum' }], legend: 'none', ...over };
  return drawChart({ props, rows, scope: { reportLocale }, style: { ...STYLE_DEFAULTS }, box: BOX, texts: ENGLISH_CHART_TEXTS }).map(roundOp);
}
const ofKind = <K extends Op['op']>(ops: Op[], kind: K) => ops.filter((op): op is Extract<Op, { op: K }> => op.op === kind);
const bars = (ops: Op[]) => ofKind(ops, 'rect').filter((rect) => rect.fill && CHART_PALETTE.includes(rect.fill));
const texts = (ops: Op[]) => ofKind(ops, 'text').map((op) => op.text);
// The category axis: the black line across the plot.
const zeroLine = (ops: Op[]) => ofKind(ops, 'line').filter((line) => line.color === '#000000' && line.y1 === line.y2)[0];

describe('bars', () => {
  test('one bar per category; negative values hang below the zero line; the axis runs through zero', () => {
    const ops = draw({});
    const zero = zeroLine(ops).y1;
    const [north, south, east] = bars(ops);
    expect(north.y + north.h).toBe(zero);
    expect(south.y).toBe(zero);
    expect(east.y + east.h).toBe(zero);
    // Heights in proportion to the values.
    expect(north.h / east.h).toBeCloseTo(10 / 3, 1);
    expect(south.h / east.h).toBeCloseTo(6 / 3, 1);
    expect(texts(ops)).toEqual(['-10', '-5', '0', '5', '10', 'North', 'South', 'East']);
  });

  test('stacked: each series on the ones before it, negative parts below zero; grouped: side by side', () => {
    const series = [{ value: 'q1', aggregate: 'sum' }, { value: 'q2', aggregate: 'sum' }] as ChartProps['series'];
    const stacked = bars(draw({ series, stacked: true }));
    const [n1, s1, , n2, s2] = stacked;
    expect(n2.y + n2.h).toBe(n1.y);      // North: 4 on top of 10
    expect(n2.x).toBe(n1.x);
    expect(s2.y + s2.h).toBe(zeroLine(draw({ series, stacked: true })).y1);  // South: 8 up from zero, -6 down
    expect(s1.y).toBe(s2.y + s2.h);
    const grouped = bars(draw({ series }));
    expect(grouped[3].x).toBeCloseTo(grouped[0].x + grouped[0].w, 1);
  });

  test('horizontal: bars grow to the right from zero, categories down the left', () => {
    const ops = draw({ orientation: 'horizontal', series: [{ value: 'q2', aggregate: 'sum' }] });
    const [north, south, east] = bars(ops);
    expect(north.h).toBe(south.h);
    expect(south.y).toBeGreaterThan(north.y);
    expect(south.w / north.w).toBeCloseTo(2, 1);
    expect(east.x + east.w).toBeCloseTo(north.x, 1);  // -2 ends where the positive bars start
  });

  test('a single category, value labels in the report\'s locale with the decimals asked for', () => {
    const ops = draw({ decimals: 1, valueLabels: true }, [{ region: 'Only', q1: 1234.56 }], 'nl-NL');
    expect(bars(ops)).toHaveLength(1);
    expect(texts(ops)).toContain('1.234,6');
    expect(texts(ops)).toContain('0,0');
    expect(texts(ops)).toContain('Only');
  });
});

describe('labels', () => {
  test('long category labels are cut with an ellipsis to their room; thinned labels never overlap', () => {
    const rows = Array.from({ length: 60 }, (_, i) => ({ region: `Category with a very long name number ${i}`, q1: i + 1 }));
    const ops = draw({}, rows);
    const labels = ofKind(ops, 'text').filter((op) => op.text.startsWith('Cat'));
    expect(labels.length).toBeGreaterThan(1);
    expect(labels.length).toBeLessThan(60);
    for (const label of labels) expect(label.text).toMatch(/…$/);
    for (let i = 1; i < labels.length; i++) expect(labels[i].x).toBeGreaterThanOrEqual(labels[i - 1].x + labels[i - 1].w);
    // Every label stays inside the chart's box.
    for (const label of labels) expect([label.x >= BOX.x, label.x + label.w <= BOX.x + BOX.w, label.text]).toEqual([true, true, label.text]);
  });

  test('a thousand categories with a top 10: eleven bars and readable labels, the last "Other"', () => {
    const rows = Array.from({ length: 1000 }, (_, i) => ({ region: `R${i}`, q1: i % 97 }));
    const ops = draw({ topN: 10 }, rows);
    expect(bars(ops)).toHaveLength(11);
    expect(texts(ops)).toContain('Other');
  });

  test('title from a template, legend entries per series, axis titles', () => {
    const series = [{ value: 'q1', aggregate: 'sum', label: 'First' }, { value: 'q2', aggregate: 'sum', label: 'Second' }] as ChartProps['series'];
    const ops = drawChart({
      props: { chartType: 'line', category: 'region', series, title: 'Sales {region}', xTitle: 'Region', yTitle: 'Euro', markers: true },
      rows: sales, scope: { row: { region: 'all' } }, style: { ...STYLE_DEFAULTS }, box: BOX, texts: ENGLISH_CHART_TEXTS,
    });
    const title = ofKind(ops, 'text')[0];
    expect([title.text, title.bold, title.halign]).toEqual(['Sales all', true, 'center']);
    expect(texts(ops)).toEqual(expect.arrayContaining(['First', 'Second', 'Region', 'Euro']));
    // A line per series, a marker per point.
    expect(ofKind(ops, 'path').map((path) => [path.closed, path.points.length])).toEqual([[false, 6], [false, 6]]);
    expect(ofKind(ops, 'ellipse')).toHaveLength(6);
  });

  test('the same element drawn again in another font measures its labels in that font', () => {
    const props: ChartProps = { chartType: 'bar', category: 'region', series: [{ value: 'q1', aggregate: 'sum', label: 'Quarter one' }], legend: 'right' };
    const drawIn = (chart: ChartProps, fontSize: number, fontFamily: 'Arial' | 'Courier New') => drawChart({
      props: chart, rows: sales, scope: {}, style: { ...STYLE_DEFAULTS, fontSize, fontFamily }, box: BOX, texts: ENGLISH_CHART_TEXTS,
    });
    drawIn(props, 10, 'Arial');
    for (const [size, family] of [[10, 'Courier New'], [16, 'Courier New'], [10, 'Arial']] as const) {
      expect(drawIn(props, size, family)).toEqual(drawIn({ ...props }, size, family));
    }
  });
});

describe('lines and areas', () => {
  test('a category without a value breaks the line; a lone point keeps a marker', () => {
    const rows = [{ region: 'a', q1: 1 }, { region: 'b', q1: 'x' }, { region: 'c', q1: 3 }, { region: 'd', q1: 4 }];
    const ops = draw({ chartType: 'line', series: [{ value: 'q1', aggregate: 'avg' }] }, rows);
    expect(ofKind(ops, 'path').map((path) => path.points.length)).toEqual([4]);
    expect(ofKind(ops, 'ellipse')).toHaveLength(1);
  });

  test('stacked areas: the second fills down to the first', () => {
    const series = [{ value: 'q1', aggregate: 'max' }, { value: 'q2', aggregate: 'max' }] as ChartProps['series'];
    const rows = [{ region: 'a', q1: 2, q2: 1 }, { region: 'b', q1: 3, q2: 2 }];
    const [first, , second] = ofKind(draw({ chartType: 'area', series, stacked: true }, rows), 'path');
    expect(first.closed && second.closed).toBe(true);
    // The second area's base (its last points, right to left) is the first area's top.
    expect(second.points.slice(4)).toEqual([first.points[2], first.points[3], first.points[0], first.points[1]]);
  });
});

describe('pies', () => {
  test('slices of the positive values clockwise from the top, closed paths, the same points every time', () => {
    const ops = draw({ chartType: 'pie', legend: 'right' });
    const slices = ofKind(ops, 'path');
    expect(slices).toHaveLength(2);  // South is negative
    expect(slices.map((slice) => [slice.closed, slice.fill])).toEqual([[true, CHART_PALETTE[0]], [true, CHART_PALETTE[2]]]);
    // The first slice starts at the centre, then goes up to twelve o'clock.
    const [cx, cy, topX, topY] = slices[0].points;
    expect(topX).toBe(cx);
    expect(topY).toBeLessThan(cy);
    expect(draw({ chartType: 'pie', legend: 'right' })).toEqual(ops);
    expect(texts(ops)).toEqual(['North', 'East']);
  });

  test('a doughnut has a hole: its slices go out along the rim and back along the hole', () => {
    const [slice] = ofKind(draw({ chartType: 'doughnut' }, [{ region: 'all', q1: 5 }]), 'path') as PathOp[];
    const xs = slice.points.filter((_, i) => i % 2 === 0);
    const cx = BOX.x + BOX.w / 2;
    expect(xs.every((x) => Math.abs(x - cx) < 200)).toBe(true);
    expect(slice.points.length).toBeGreaterThan(2 * 96 * 2);
    expect(slice.points.some((_, i) => i % 2 === 0 && Math.abs(slice.points[i] - cx) < 0.01 && slice.points[i + 1] > BOX.y + 100)).toBe(true);
  });
});

describe('empty charts', () => {
  test.each([
    ['no rows', {}, []],
    ['no series', { series: [] }, sales],
    ['a pie of only negative values', { chartType: 'pie', series: [{ value: '-1', aggregate: 'sum' }] }, sales],
    ['values that are never numbers', { series: [{ value: 'region', aggregate: 'avg' }] }, sales],
  ] as [string, Partial<ChartProps>, Row[]][])('%s: the frame with "no data" in the interface\'s words', (_, over, rows) => {
    const props: ChartProps = { chartType: 'bar', category: 'region', series: [{ value: 'q1', aggregate: 'sum' }], ...over };
    const style = { ...STYLE_DEFAULTS, background: '#fafafa', borderWidth: 1 };
    const ops = drawChart({ props, rows, scope: {}, style, box: BOX, texts: { noData: 'Geen gegevens', other: 'Overig' } }).map(roundOp);
    const [background, border, text] = ops as [RectOp, RectOp, TextOp];
    expect(ops).toHaveLength(3);
    expect(background).toMatchObject({ ...BOX, fill: '#fafafa' });
    expect(border).toMatchObject({ ...BOX, stroke: '#000000', strokeWidth: 1 });
    expect([text.text, text.halign]).toEqual(['Geen gegevens', 'center']);
  });
});

test('the palette keeps its colours apart in grey: lightness steps of at least 8', () => {
  const lightness = CHART_PALETTE.map((hex) => {
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255).map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
    return 116 * Math.cbrt(0.2126 * r + 0.7152 * g + 0.0722 * b) - 16;
  }).sort((a, b) => a - b);
  for (let i = 1; i < lightness.length; i++) expect(lightness[i] - lightness[i - 1]).toBeGreaterThanOrEqual(8);
  expect(lightness[0]).toBeGreaterThan(20);  // not black on a dark canvas
  expect(lightness[lightness.length - 1]).toBeLessThan(90);  // not lost on white paper
  expect(measureText('x', { family: 'Arial', size: 10, bold: false })).toBeGreaterThan(0);
});

test('every type in boxes too small to draw in, with odd values, gives finite numbers only', () => {
  const odd: Row[] = [{ region: null, q1: Number.NaN }, { region: 'x'.repeat(300), q1: 1e12 }, { region: 'b', q1: -5 }];
  for (const chartType of ['bar', 'line', 'area', 'pie', 'doughnut'] as const) {
    for (const [w, h] of [[0, 0], [5, 300], [300, 5], [60, 40]]) {
      const ops = drawChart({
        props: { chartType, category: 'region', series: [{ value: 'q1', aggregate: 'sum' }, { value: 'q1', aggregate: 'avg' }], legend: 'right', valueLabels: true, stacked: true, markers: true, title: 'T', xTitle: 'x', yTitle: 'y', topN: 2 },
        rows: odd, scope: {}, style: { ...STYLE_DEFAULTS }, box: { x: 0, y: 0, w, h }, texts: ENGLISH_CHART_TEXTS,
      }).map(roundOp);
      // JSON writes NaN and the infinities as null.
      expect(JSON.stringify(ops), `${chartType} ${w}x${h}`).not.toMatch(/null/);
    }
  }
});
