import { describe, expect, test } from 'vitest';
import type { ChartProps, Row } from '../../model/types';
import { chartData } from './drawChart';
import { stackSeries } from './stackSeries';
import { ENGLISH_CHART_TEXTS } from './types';

const rows: Row[] = [
  { region: 'North', amount: 10, note: 'x' },
  { region: 'South', amount: 4, note: null },
  { region: 'East', amount: 7, note: 'y' },
  { region: 'North', amount: 5, note: 'z' },
  { region: 'West', amount: 'n/a', note: 'w' },
  { region: 'East', amount: -1, note: null },
];

const props = (over: Partial<ChartProps> = {}): ChartProps => ({
  chartType: 'bar', category: 'region', series: [{ value: 'amount', aggregate: 'sum' }], ...over,
});
const data = (over: Partial<ChartProps> = {}, given = rows) => chartData(props(over), given, {}, ENGLISH_CHART_TEXTS);
const pairs = (over: Partial<ChartProps> = {}) => {
  const { categories, series } = data(over);
  return categories.map((category, i) => [category, ...series.map((s) => s.values[i])]);
};

describe('folding rows into categories', () => {
  test.each([
    ['sum', [['North', 15], ['South', 4], ['East', 6], ['West', 0]]],
    ['avg', [['North', 7.5], ['South', 4], ['East', 3], ['West', null]]],
    ['min', [['North', 5], ['South', 4], ['East', -1], ['West', null]]],
    ['max', [['North', 10], ['South', 4], ['East', 7], ['West', null]]],
    // A count counts every value that is there, numbers or not.
    ['count', [['North', 2], ['South', 1], ['East', 2], ['West', 1]]],
  ] as const)('%s: in order of first appearance, texts left out of sums', (aggregate, want) => {
    expect(pairs({ series: [{ value: 'amount', aggregate }] })).toEqual(want);
  });

  test('a count of a blank expression counts rows; of a column, the rows where it has a value', () => {
    expect(pairs({ series: [{ value: '', aggregate: 'count' }, { value: 'note', aggregate: 'count' }] }))
      .toEqual([['North', 2, 2], ['South', 1, 0], ['East', 2, 1], ['West', 1, 1]]);
  });

  test('labels, colours and expressions: the label or the expression; the colour or the palette', () => {
    const { series } = data({ series: [{ value: 'amount', aggregate: 'sum', label: 'Revenue' }, { value: 'amount * 2', aggregate: 'sum', color: '#ff0000' }] });
    expect(series.map(({ label, color }) => [label, color])).toEqual([['Revenue', '#1f5796'], ['amount * 2', '#ff0000']]);
    expect(series[1].values).toEqual([30, 8, 12, 0]);
  });

  test('the same props edited in place are folded by their new expressions', () => {
    const edited = props();
    expect(chartData(edited, rows, {}, ENGLISH_CHART_TEXTS).categories).toEqual(['North', 'South', 'East', 'West']);
    edited.category = 'note';
    edited.series[0].aggregate = 'count';
    const { categories, series } = chartData(edited, rows, {}, ENGLISH_CHART_TEXTS);
    expect(categories).toEqual(['x', '', 'y', 'z', 'w']);
    expect(series[0].values).toEqual([1, 2, 1, 1, 1]);
  });

  test('an expression that does not parse counts as no value; nothing breaks', () => {
    expect(pairs({ category: 'region +', series: [{ value: 'amount +', aggregate: 'sum' }] })).toEqual([['#SYNTAX?', 0]]);
  });
});

describe('order and top N', () => {
  test.each([
    [{ sort: 'category' }, ['East', 'North', 'South', 'West']],
    [{ sort: 'value' }, ['North', 'East', 'South', 'West']],
    [{ topN: 2 }, ['North', 'East', 'Other']],
    [{ topN: 2, sort: 'category' }, ['East', 'North', 'Other']],
    [{ topN: 4 }, ['North', 'South', 'East', 'West']],
  ] as [Partial<ChartProps>, string[]][])('%j', (over, want) => expect(data(over).categories).toEqual(want));

  test('"other" folds the rest with the series\' own aggregate, in the interface\'s word', () => {
    const given = [...rows, { region: 'South', amount: 2 }];
    const texts = { noData: 'Geen gegevens', other: 'Overig' };
    const avg = chartData(props({ topN: 1, series: [{ value: 'amount', aggregate: 'avg' }, { value: 'amount', aggregate: 'max' }] }), given, {}, texts);
    // North averages 7.5; the rest (4, 7, -1, 2; West has no number) averages 3 and peaks at 7.
    expect(avg.categories).toEqual(['North', 'Overig']);
    expect(avg.series.map((s) => s.values)).toEqual([[7.5, 3], [10, 7]]);
  });

  test('a thousand categories cut to the ten largest and one "other" that holds the rest', () => {
    const many = Array.from({ length: 1000 }, (_, i) => ({ region: `R${i}`, amount: i }));
    const { categories, series } = data({ topN: 10 }, many);
    expect(categories).toEqual([...Array.from({ length: 10 }, (_, i) => `R${990 + i}`), 'Other']);
    expect(series[0].values[10]).toBe((989 * 990) / 2);
  });
});

test('stacking: positive values grow up from zero, negative ones down, per category', () => {
  const series = [[5, -2, null], [3, -4, 1], [-1, 6, 2]].map((values) => ({ label: '', color: '', values }));
  expect(stackSeries(series, 3)).toEqual([
    [{ start: 0, end: 5 }, { start: 0, end: -2 }, null],
    [{ start: 5, end: 8 }, { start: -2, end: -6 }, { start: 0, end: 1 }],
    [{ start: 0, end: -1 }, { start: 0, end: 6 }, { start: 1, end: 3 }],
  ]);
});
