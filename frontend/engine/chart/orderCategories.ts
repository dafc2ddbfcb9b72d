// Category order and top-N: sorted as the chart asks, then the N largest by the first series kept
// and the rest folded into one "other" category at the end, so the chart stays readable with a
// thousand categories. Sorting is stable, so equal categories keep the order of the rows.

import type { ChartProps } from '../../model/types';
import { aggregateOf, emptyAccumulator, mergeAccumulators } from './foldRows';
import type { FoldedCategory } from './types';

// Made on the first sort by category: a page's first collator costs tens of milliseconds (ICU loads its
// collation data), which the designer's start should not pay for charts it may never sort.
let collator: Intl.Collator | undefined;
const compareLabels = (a: string, b: string) =>
  (collator ??= new Intl.Collator('en', { numeric: true, sensitivity: 'base' })).compare(a, b);

/** The first series' value of a category, for sorting by value; nothing sorts last. */
function leadValue(props: ChartProps, category: FoldedCategory): number {
  const series = props.series[0];
  if (!series) return 0;
  return aggregateOf(category.folds[0], series.aggregate) ?? -Infinity;
}

export function orderCategories(props: ChartProps, categories: FoldedCategory[], otherLabel: string): FoldedCategory[] {
  let ordered = categories;
  if (props.sort === 'category') ordered = [...categories].sort((a, b) => compareLabels(a.label, b.label));
  else if (props.sort === 'value') ordered = [...categories].sort((a, b) => leadValue(props, b) - leadValue(props, a));
  const topN = Math.trunc(props.topN ?? 0);
  if (topN <= 0 || ordered.length <= topN) return ordered;
  // The N largest, shown in the order chosen above.
  const largest = new Set([...ordered].sort((a, b) => leadValue(props, b) - leadValue(props, a)).slice(0, topN));
  const kept = ordered.filter((category) => largest.has(category));
  const other: FoldedCategory = { label: otherLabel, folds: props.series.map(emptyAccumulator) };
  for (const category of ordered) {
    if (largest.has(category)) continue;
    category.folds.forEach((fold, i) => mergeAccumulators(other.folds[i], fold));
  }
  return [...kept, other];
}
