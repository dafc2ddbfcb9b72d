// The chart's inspector: its type with the options that type has, the data it draws (dataset, category,
// series, order and top N) and its look (title, legend, axes, labels, decimals). Absent props show the
// defaults the chart draws with; every change is one undoable "element.update".

import type { Band, ChartElement, ChartProps, ReportDocument } from '../../../model';
import { exampleRow } from '../../exprdialog/example';
import { ExpressionField } from '../../exprdialog/ExpressionField';
import { translate } from '../../i18n/translate';
import { suggestionContext } from '../../suggest/suggestions';
import { updateElement } from '../elementEdit';
import { ChoiceField } from '../fields/ChoiceField';
import { Field, GroupField, Section } from '../fields/Layout';
import { NumberField } from '../fields/NumberField';
import { TextField } from '../fields/TextField';
import { chartTypeOptions } from './chartEdits';
import { ChoiceRow, FlagRow } from './chartFields';
import { SeriesList } from './SeriesList';
import './chart.css';

const HISTORY = 'chartEdit.history';
const TYPES = ['bar', 'line', 'area', 'pie', 'doughnut'] as const;
const MAX_DECIMALS = 10;

/** The band's dataset, then the report's; a dataset the chart names that no longer exists shows by its id. */
function datasetChoices(doc: ReportDocument, named: string | undefined): { value: string; label: string }[] {
  const choices = [{ value: '', label: translate('chartEdit.datasetOfBand') }, ...doc.datasets.map(d => ({ value: d.id, label: d.name }))];
  return named === undefined || choices.some(choice => choice.value === named) ? choices : [...choices, { value: named, label: named }];
}

type SetChartProp = <K extends keyof ChartProps>(prop: K, value: ChartProps[K], mergeKey?: string) => boolean;

export function ChartSections({ doc, band, element }: { doc: ReportDocument; band: Band; element: ChartElement }) {
  const props = element.props;
  const options = chartTypeOptions(props.chartType);
  const set: SetChartProp = (prop, value, mergeKey) => updateElement(element.id, { props: { [prop]: value } }, HISTORY, mergeKey);
  // Suggestions and the example row follow the chart's own dataset where it names one.
  const scope = props.dataset === undefined ? band : { ...band, dataset: props.dataset };
  const context = suggestionContext(doc, element, scope);
  const example = exampleRow(doc, element, scope);
  const orNone = (value: string) => (value.trim() === '' ? undefined : value);

  return (
    <>
      <Section title={translate('toolbox.chart')}>
        <ChoiceRow labelKey="chartEdit.type" prefix="chartEdit.type." values={TYPES} value={props.chartType} testId="chart-type"
          onCommit={value => set('chartType', value as ChartProps['chartType'])} />
        {options.orientation && (
          <ChoiceRow labelKey="chartEdit.orientation" prefix="chartEdit.orientation." values={['vertical', 'horizontal']}
            value={props.orientation ?? 'vertical'} testId="chart-orientation"
            onCommit={value => set('orientation', value as ChartProps['orientation'])} />
        )}
        {options.stacked && (
          <FlagRow labelKey="chartEdit.stacked" checked={props.stacked ?? false} testId="chart-stacked" onCommit={on => set('stacked', on)} />
        )}
        {options.markers && (
          <FlagRow labelKey="chartEdit.markers" checked={props.markers ?? false} testId="chart-markers" onCommit={on => set('markers', on)} />
        )}
      </Section>
      <Section title={translate('chartEdit.data')}>
        <Field label={translate('chartEdit.dataset')}>
          <ChoiceField value={props.dataset ?? ''} label={translate('chartEdit.dataset')} testId="chart-dataset"
            choices={datasetChoices(doc, props.dataset)}
            onCommit={value => set('dataset', value === '' ? undefined : value)} />
        </Field>
        <GroupField label={translate('chartEdit.category')} wide>
          <ExpressionField value={props.category} mode="plain" context={context} label={translate('chartEdit.category')}
            testId="chart-category" titleKey="expr.dialogTitle" example={example} onCommit={category => set('category', category)} />
        </GroupField>
        <SeriesList doc={doc} band={band} element={element} context={context} example={example} history={HISTORY} />
        <ChoiceRow labelKey="chartEdit.sort" prefix="chartEdit.sort." values={['none', 'category', 'value']}
          value={props.sort ?? 'none'} testId="chart-sort" onCommit={value => set('sort', value as ChartProps['sort'])} />
        <Field label={translate('chartEdit.topN')} title={translate('chartEdit.topNHint')}>
          <NumberField value={props.topN || undefined} step={1} min={0} label={translate('chartEdit.topN')} testId="chart-top-n"
            onCommit={(value, key) => set('topN', Math.round(value) || undefined, key)} onClear={() => set('topN', undefined)} />
        </Field>
      </Section>
      <Section title={translate('chartEdit.look')}>
        <GroupField label={translate('chartEdit.title')} wide>
          <ExpressionField value={props.title ?? ''} mode="template" context={context} label={translate('chartEdit.title')}
            testId="chart-title" titleKey="expr.dialogTitle" example={example} onCommit={value => set('title', orNone(value))} />
        </GroupField>
        <ChoiceRow labelKey="chartEdit.legend" prefix="chartEdit.legend." values={['none', 'top', 'bottom', 'right']}
          value={props.legend ?? 'bottom'} testId="chart-legend" onCommit={value => set('legend', value as ChartProps['legend'])} />
        {options.axes && (
          <>
            <Field label={translate('chartEdit.xTitle')}>
              <TextField value={props.xTitle ?? ''} label={translate('chartEdit.xTitle')} testId="chart-x-title"
                onCommit={(value, key) => set('xTitle', orNone(value), key)} />
            </Field>
            <Field label={translate('chartEdit.yTitle')}>
              <TextField value={props.yTitle ?? ''} label={translate('chartEdit.yTitle')} testId="chart-y-title"
                onCommit={(value, key) => set('yTitle', orNone(value), key)} />
            </Field>
            <FlagRow labelKey="chartEdit.gridlines" checked={props.gridlines ?? true} testId="chart-gridlines" onCommit={on => set('gridlines', on)} />
          </>
        )}
        <FlagRow labelKey="chartEdit.valueLabels" checked={props.valueLabels ?? false} testId="chart-value-labels"
          onCommit={on => set('valueLabels', on)} />
        <Field label={translate('chartEdit.decimals')}>
          <NumberField value={props.decimals} step={1} min={0} max={MAX_DECIMALS} placeholder={translate('chartEdit.decimalsAuto')}
            label={translate('chartEdit.decimals')} testId="chart-decimals"
            onCommit={(value, key) => set('decimals', Math.round(value), key)} onClear={() => set('decimals', undefined)} />
        </Field>
      </Section>
    </>
  );
}
