// The chart's series in order, each a small card: the value expression, how the rows of one category are
// summarised, the legend text and the colour, with buttons to move or remove it; and a button that adds one
// summing the dataset's first number field. The whole list is written back in one "element.update".

import { paletteColor } from '../../../engine/chart/palette';
import type { Band, ChartAggregate, ChartElement, ChartSeries, ReportDocument } from '../../../model';
import { ColourField } from '../../colour/ColourField';
import type { ExampleRow } from '../../exprdialog/ExprDialog';
import { ExpressionField } from '../../exprdialog/ExpressionField';
import { translate } from '../../i18n/translate';
import type { SuggestionContext } from '../../suggest/types';
import { updateElement, updateElementQuietly } from '../elementEdit';
import { Field, GroupField } from '../fields/Layout';
import { TextField } from '../fields/TextField';
import { addSeries, chartDataset, firstFieldOf, moveSeries, patchSeries, removeSeries } from './chartEdits';
import { ChoiceRow } from './chartFields';

const AGGREGATES: readonly ChartAggregate[] = ['sum', 'avg', 'count', 'min', 'max'];

interface Props {
  doc: ReportDocument;
  band: Band;
  element: ChartElement;
  context: SuggestionContext;
  example: ExampleRow;
  history: string;
}

export function SeriesList({ doc, band, element, context, example, history }: Props) {
  const series = element.props.series;
  const write = (next: readonly ChartSeries[], mergeKey?: string) =>
    updateElement(element.id, { props: { series: next } }, history, mergeKey);
  const patch = (index: number, change: Partial<ChartSeries>, mergeKey?: string) => write(patchSeries(series, index, change), mergeKey);
  const firstNumber = () => firstFieldOf(chartDataset(doc, band, element.props.dataset), 'number');

  return (
    <div class="chart-series" role="group" aria-label={translate('chartEdit.series')}>
      <span class="insp-label">{translate('chartEdit.series')}</span>
      {series.length === 0 && <p class="chart-series-empty">{translate('chartEdit.noSeries')}</p>}
      <ol class="chart-series-list">
        {series.map((one, index) => {
          const name = translate('chartEdit.seriesN', { n: index + 1 });
          return (
            <li key={index} class="chart-series-card" data-testid={`chart-series-${index}`} aria-label={name}>
              <GroupField label={`${name} · ${translate('chartEdit.value')}`} wide>
                <ExpressionField value={one.value} mode="plain" context={context} label={`${name} · ${translate('chartEdit.value')}`}
                  testId={`chart-series-value-${index}`} titleKey="expr.dialogTitle" example={example}
                  onCommit={value => patch(index, { value })} />
              </GroupField>
              <ChoiceRow labelKey="chartEdit.aggregate" prefix="chartEdit.aggregate." values={AGGREGATES} value={one.aggregate}
                testId={`chart-series-aggregate-${index}`} onCommit={value => patch(index, { aggregate: value as ChartAggregate })} />
              <Field label={translate('chartEdit.label')}>
                <TextField value={one.label ?? ''} placeholder={one.value} label={translate('chartEdit.label')}
                  testId={`chart-series-label-${index}`} onCommit={(label, key) => patch(index, { label }, key)} />
              </Field>
              <GroupField label={translate('chartEdit.colour')}>
                <ColourField value={one.color} resolved={paletteColor(index)} styles={doc.styles} label={`${name} · ${translate('chartEdit.colour')}`}
                  onCommit={color => updateElementQuietly(element.id, { props: { series: patchSeries(series, index, { color }) } }, history)} />
              </GroupField>
              <div class="chart-series-actions">
                <button type="button" class="insp-button" disabled={index === 0} aria-label={`${name}: ${translate('chartEdit.up')}`}
                  title={translate('chartEdit.up')} onClick={() => write(moveSeries(series, index, -1))}>↑</button>
                <button type="button" class="insp-button" disabled={index === series.length - 1}
                  aria-label={`${name}: ${translate('chartEdit.down')}`} title={translate('chartEdit.down')}
                  onClick={() => write(moveSeries(series, index, 1))}>↓</button>
                <button type="button" class="insp-button" aria-label={`${name}: ${translate('chartEdit.removeSeries')}`}
                  title={translate('chartEdit.removeSeries')} data-testid={`chart-series-remove-${index}`}
                  onClick={() => write(removeSeries(series, index))}>×</button>
              </div>
            </li>
          );
        })}
      </ol>
      <button type="button" class="insp-button chart-series-add" data-testid="chart-series-add"
        onClick={() => write(addSeries(series, firstNumber()))}>{translate('chartEdit.addSeries')}</button>
    </div>
  );
}
