import { describe, expect, test } from 'vitest';
import type { ChartSeries, ReportDocument } from '../../../model';
import { sampleDocument } from '../../../model/testFixtures';
import { clickAddPlan } from '../../canvas/adding';
import { addSeries, chartTypeOptions, moveSeries, patchSeries, removeSeries } from './chartEdits';

const A: ChartSeries = { value: 'nr', aggregate: 'sum', label: 'Orders', color: '#ff0000' };
const B: ChartSeries = { value: 'nr * 2', aggregate: 'avg' };

describe('series edits', () => {
  test.each([
    ['add sums the given field', addSeries([A], 'nr'), [A, { value: 'nr', aggregate: 'sum' }]],
    ['remove', removeSeries([A, B], 0), [B]],
    ['move down', moveSeries([A, B], 0, 1), [B, A]],
    ['move up past the top', moveSeries([A, B], 0, -1), [A, B]],
    ['move down past the end', moveSeries([A, B], 1, 1), [A, B]],
    ['patch the aggregate', patchSeries([A, B], 1, { aggregate: 'max' }), [A, { ...B, aggregate: 'max' }]],
    ['an emptied label and colour fall back', patchSeries([A], 0, { label: '', color: undefined }), [{ value: 'nr', aggregate: 'sum' }]],
  ])('%s', (_, got, want) => expect(got).toEqual(want));
});

test('each chart type offers only its own options', () => {
  const offered = (['bar', 'line', 'area', 'pie', 'doughnut'] as const).map(type => {
    const options = chartTypeOptions(type);
    return [type, Object.keys(options).filter(key => options[key as keyof typeof options]).join(' ')];
  });
  expect(offered).toEqual([
    ['bar', 'orientation stacked axes'], ['line', 'markers axes'], ['area', 'stacked axes'], ['pie', ''], ['doughnut', ''],
  ]);
});

describe('a chart added from the toolbox', () => {
  const chartProps = (doc: ReportDocument, bandId: string) => clickAddPlan(doc, { kind: 'chart' }, bandId, undefined, 'k').element.props;
  const EMPTY = { chartType: 'bar', category: '', series: [] };
  const variant = (change: (doc: ReportDocument) => void) => {
    const doc = sampleDocument();
    change(doc);
    return doc;
  };
  const linesDetail = (fields: ReportDocument['datasets'][number]['fields']) => variant(doc => {
    doc.datasets[1]!.fields = fields;
    doc.bands[2]!.dataset = 'lines';
  });

  test.each([
    // The group footer reads the first dataset: its first text field is the category, its first number field is summed.
    ['over the first dataset', sampleDocument(), 'b-gf', { chartType: 'bar', category: 'klant', series: [{ value: 'nr', aggregate: 'sum' }] }],
    ['over the band\'s own dataset', linesDetail([{ id: 'order', type: 'number' }, { id: 'sku', type: 'string' }]), 'b-d',
      { chartType: 'bar', category: 'sku', series: [{ value: 'order', aggregate: 'sum' }] }],
    ['over a dataset without a text field', linesDetail([{ id: 'order', type: 'number' }]), 'b-d', EMPTY],
    ['without data', variant(doc => { doc.datasets = []; doc.relations = []; }), 'b-gf', EMPTY],
  ])('%s', (_, doc, bandId, want) => expect(chartProps(doc, bandId)).toEqual(want));
});
