// Charts: the rows in scope of the band the chart stands in (the row itself in the detail band, the
// group's rows in a group band, every row elsewhere), or every row of the dataset the chart names
// when that is not the band's own, drawn by the chart engine.

import type { ReportElement, Row } from '../../model/types';
import { drawChart } from '../chart/drawChart';
import { ENGLISH_CHART_TEXTS } from '../chart/types';
import type { Op, RenderContext } from './types';

function rowsInScope(dataset: string | undefined, context: RenderContext): readonly Row[] {
  const own = dataset ? context.rowsOfDataset?.(dataset) : null;
  if (own) return own;
  const { scope } = context;
  if (context.bandType === 'detail') return scope.row ? [scope.row] : [];
  return scope.aggregates?.scopeRows ?? (scope.row ? [scope.row] : []);
}

export function renderChart(element: ReportElement, context: RenderContext): Op[] {
  if (element.kind !== 'chart') return [];
  const { x, y, style, scope } = context;
  return drawChart({
    props: element.props,
    rows: rowsInScope(element.props.dataset, context),
    scope,
    style,
    box: { x, y, w: element.w, h: element.h },
    texts: context.chartTexts ? { ...ENGLISH_CHART_TEXTS, ...context.chartTexts } : ENGLISH_CHART_TEXTS,
  });
}
