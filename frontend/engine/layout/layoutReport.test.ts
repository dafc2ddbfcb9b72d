// The layout engine: the band sequence and the rows each occurrence sees, print conditions,
// can-grow measuring, pagination, and the second pass for the page count.

import { describe, expect, test } from 'vitest';
import type { Band, ReportDocument } from '../../model/types';
import { evaluate, toText } from '../expr';
import { bandScope } from './bandScope';
import { layoutReport } from './layoutReport';
import { scopeBase } from './scopeBase';
import { band, dataset, groupBands, testDocument, text } from './testDocument';

const NOW = Date.UTC(2025, 0, 15);

/** Each placed band as "id" or "id:value", the value being `probe` evaluated in its scope on page 1. */
function trace(doc: ReportDocument, probe?: (band: Band) => string | undefined): string[] {
  const result = layoutReport(doc, { now: NOW });
  const base = scopeBase(doc, { now: NOW });
  return result.pages.flatMap((page) => page.bands).map((placed) => {
    const src = probe?.(placed.band);
    if (src === undefined) return placed.band.id;
    return `${placed.band.id}:${toText(evaluate(src, bandScope(base, placed.row, placed.aggregates, 1, null)))}`;
  });
}

const rows = (keys: string, extra: (i: number) => object = () => ({})) =>
  keys.split('').map((k, i) => ({ k, x: i + 1, ...extra(i) }));

describe('band sequence', () => {
  test('report header, groups of consecutive equal keys (not sorted), report footer', () => {
    const [gh, gf] = groupBands(1, 'k');
    const doc = testDocument([band('report-header', 10, { id: 'rh' }), gh, band('detail', 10, { id: 'd' }), gf, band('report-footer', 10, { id: 'rf' })], [dataset(rows('AABA'))]);
    expect(trace(doc, (b) => (b.type === 'report-header' ? undefined : b.type === 'detail' ? 'x' : b.type === 'report-footer' ? 'COUNT()' : 'k + formatNumber(COUNT())'))).toEqual([
      'rh', 'gh1:A2', 'd:1', 'd:2', 'gf1:A2', 'gh1:B1', 'd:3', 'gf1:B1', 'gh1:A1', 'd:4', 'gf1:A1', 'rf:4',
    ]);
  });

  test('two levels: running aggregates restart per innermost group; footers total, headers refuse', () => {
    const [oh, of] = groupBands(1, 'k');
    const [ih, if_] = groupBands(2, 'x > 2');
    const doc = testDocument([of, if_, band('detail', 10, { id: 'd' }), ih, oh], [dataset(rows('AAAAB'))]);
    const probe = (b: Band) => (b.type === 'detail' ? 'RCOUNT() * 100 + RSUM(x)' : 'RSUM(x)');
    expect(trace(doc, probe)).toEqual([
      'gh1:#VALUE?', 'gh2:#VALUE?', 'd:101', 'd:203', 'gf2:3', 'gh2:#VALUE?', 'd:103', 'd:207', 'gf2:7', 'gf1:10',
      'gh1:#VALUE?', 'gh2:#VALUE?', 'd:105', 'gf2:5', 'gf1:5',
    ]);
  });

  test.each([
    ['no datasets: the detail prints once, fields are unknown', [band('detail', 10, { id: 'd' })], [], ['d:#NAME?']],
    ['no detail: groups print their header and footer only', [...groupBands(1, 'k'), band('detail', 10, { id: 'd', visible: false })], [dataset(rows('AB'))], ['gh1:A', 'gf1:A', 'gh1:B', 'gf1:B']],
    ['a header without its footer groups nothing', [band('group-header', 10, { id: 'gh', group: { level: 1, by: 'k', pairId: 'none' } }), band('detail', 10, { id: 'd' })], [dataset(rows('AB'))], ['d:A', 'd:B']],
    ['a hidden footer still prints', [groupBands(1, 'k')[0], { ...groupBands(1, 'k')[1], visible: false }, band('detail', 10, { id: 'd' })], [dataset(rows('A'))], ['gh1:A', 'd:A', 'gf1:A']],
    ['the detail band drives with its own dataset', [band('detail', 10, { id: 'd', dataset: 'second' })], [dataset(rows('A')), dataset(rows('YZ'), 'second')], ['d:Y', 'd:Z']],
  ])('%s', (_, bands, datasets, want) => {
    expect(trace(testDocument(bands, datasets), (b) => (b.type === 'detail' ? 'k' : b.group ? 'k' : undefined))).toEqual(want);
  });

  test('print conditions drop occurrences; an error counts as false; a blank one is none', () => {
    const doc = testDocument([band('detail', 10, { id: 'd', printWhen: 'units > 0' }), band('report-footer', 10, { id: 'rf', printWhen: '  ' })], [dataset([{ units: 2 }, { units: 0 }, {}, { units: 5 }])]);
    expect(trace(doc, (b) => (b.type === 'detail' ? 'units' : undefined))).toEqual(['d:2', 'd:5', 'rf']);
  });

  test('the grouping key keeps types apart and groups error values by their text', () => {
    const [gh, gf] = groupBands(1, 'v');
    const doc = testDocument([gh, gf], [dataset([{ v: 1 }, { v: '1' }, { v: null }, { v: '' }, { v: 'a' }, { w: 1 }, { w: 2 }])]);
    expect(trace(doc, (b) => (b.type === 'group-header' ? 'COUNT()' : undefined)).filter((t) => t.startsWith('gh'))).toEqual([
      'gh1:1', 'gh1:1', 'gh1:1', 'gh1:1', 'gh1:1', 'gh1:2',
    ]);
  });
});

describe('pagination', () => {
  // Page 1000 high, content 100..900 with a page header and footer of 100 each.
  const paged = (bands: Band[], n = 0) =>
    testDocument([band('page-header', 100, { id: 'ph' }), band('page-footer', 100, { id: 'pf' }), ...bands], n ? [dataset(rows('A'.repeat(n)))] : []);
  const pagesOf = (doc: ReportDocument) => layoutReport(doc, { now: NOW }).pages.map((page) => page.bands.map((b) => `${b.band.id}@${b.y}`).join(' '));

  test.each([
    ['bands fill a page and move on whole', [band('detail', 300, { id: 'd' })], 3, ['d@100 d@400', 'd@100']],
    ['a band taller than the content overflows an empty page', [band('report-header', 1200, { id: 'rh' }), band('detail', 10, { id: 'd' })], 1, ['rh@100', 'd@100']],
    ['page break after the last band: no empty page', [band('detail', 10, { id: 'd', pageBreakAfter: true })], 2, ['d@100', 'd@100']],
    ['page break before the first band: no empty first page', [band('detail', 10, { id: 'd', pageBreakBefore: true })], 2, ['d@100', 'd@100']],
    ['an empty report still has one page', [band('detail', 10, { id: 'd' })], -1, ['']],
    ['keepTogether moves the header run with the next item', [band('report-header', 620, { id: 'rh' }), ...groupBands(1, 'k', 50, { keepTogether: true }), band('detail', 150, { id: 'd' })], 1, ['rh@100', 'gh1@100 d@150 gf1@300']],
    ['without keepTogether a header may end a page', [band('report-header', 620, { id: 'rh' }), ...groupBands(1, 'k', 50), band('detail', 150, { id: 'd' })], 1, ['rh@100 gh1@720', 'd@100 gf1@250']],
  ])('%s', (_, bands, n, want) => {
    const doc = paged(bands, Math.max(n, 0));
    if (n < 0) doc.datasets = [dataset([])];
    expect(pagesOf(doc)).toEqual(want);
  });

  test('geometry and the page bands of every page', () => {
    const doc = paged([band('detail', 500, { id: 'd' })], 2);
    doc.page = { format: 'a4', orientation: 'portrait', unit: 'mm', margins: { top: 10, right: 0, bottom: 20, left: 15 } };
    const result = layoutReport(doc, { now: NOW });
    const mm = 96 / 25.4;
    expect(result.pageWidth).toBeCloseTo(210 * mm, 9);
    expect(result.marginLeft).toBeCloseTo(15 * mm, 9);
    expect(result.contentTop).toBeCloseTo(10 * mm + 100, 9);
    expect(result.contentBottom).toBeCloseTo(297 * mm - 20 * mm - 100, 9);
    expect(result.pages).toHaveLength(2);
    for (const page of result.pages) {
      expect([page.header?.y, page.footer?.y]).toEqual([10 * mm, result.contentBottom]);
    }
  });
});

describe('measuring can-grow texts', () => {
  const mono = { fontFamily: 'Courier New' as const, fontSize: 10 };
  test.each([
    // 6 px per character at size 10; 36 px wide holds six characters per line.
    ['three lines at 10 × 1.2 from y 4 make the band 40', { text: 'aaaaaa bbbbbb cccccc' }, { y: 4, h: 18, w: 36 }, 40],
    ['a short text keeps the band height', { text: 'aa' }, { y: 4, h: 18, w: 36 }, 30],
    ['the element height counts when it is larger', { text: 'aa' }, { y: 4, h: 50, w: 36 }, 54],
    ['the bound field is measured when there is no text', { text: '' }, { y: 0, h: 0, w: 36, binding: { field: 'long' } }, 36],
    ['a hidden element does not grow', { text: 'aaaaaa bbbbbb cccccc' }, { y: 4, h: 18, w: 36, visible: false }, 30],
    ['padding narrows the width and adds twice', { text: 'aaaaaa bbbbbb' }, { y: 0, h: 0, w: 48, style: { ...mono, padding: 6 } }, 36],
  ])('%s', (_, props, extra, want) => {
    const element = text({ ...props, canGrow: true }, { style: mono, ...extra });
    const doc = testDocument([band('detail', 30, { elements: [element] })], [dataset([{ long: 'xxxxxx {1+1}yyyy zzzzzz' }])]);
    expect(layoutReport(doc, { now: NOW }).pages[0].bands[0].height).toBeCloseTo(want, 9);
  });
});

describe('two passes', () => {
  const detailRows = dataset(rows('AAAA'));
  test.each([
    ['a page footer text with the page count', [band('page-footer', 20, { elements: [text({ text: 'Page {PAGENUM} of {PAGECOUNT}' })] })], true],
    ['a formula with the page count, even unused', [], true, [{ id: 'f', name: 'f', src: 'PAGECOUNT' }]],
    ['a condition of a hidden band', [band('report-header', 5, { visible: false, elements: [text({}, { conditions: [{ when: 'PAGECOUNT > 1', style: {} }] })] })], true],
    ['page numbers only', [band('page-footer', 20, { elements: [text({ text: 'Page {PAGENUM}' })] })], false],
    ['the name inside a string literal', [band('page-footer', 20, { elements: [text({ text: "{'PAGECOUNT'}" })] })], false],
  ])('%s: second pass %s', (_, bands, want, expressions = []) => {
    const doc = testDocument([band('detail', 300), ...bands], [detailRows], { expressions });
    expect(layoutReport(doc, { now: NOW }).secondPass).toBe(want);
  });

  test('the second pass knows the page count of the first', () => {
    // Without a page count the footer's condition gives "#NAME?"; in the second pass it holds.
    const doc = testDocument([band('detail', 300), band('report-footer', 300, { id: 'rf', printWhen: 'PAGECOUNT = 2' })], [detailRows]);
    const result = layoutReport(doc, { now: NOW });
    expect(result.secondPass).toBe(true);
    expect(result.pages.map((page) => page.bands.length)).toEqual([3, 2]);
  });

  test('print conditions see page 1, except the report footer, which sees the last page', () => {
    const doc = testDocument([
      band('detail', 300, { id: 'd', printWhen: 'PAGENUM = 1' }),
      band('report-footer', 10, { id: 'rf', printWhen: 'PAGENUM = PAGECOUNT and PAGECOUNT = 2' }),
    ], [detailRows]);
    expect(layoutReport(doc, { now: NOW }).pages.map((page) => page.bands.map((b) => b.band.id).join(' '))).toEqual(['d d d', 'd rf']);
  });
});
