// The chart engine's shared types: the folded data a chart draws, and the texts it writes in the
// interface's language.

/** The running fold of one series over the rows of one category: enough to merge categories later. */
export interface Accumulator {
  count: number;
  sum: number;
  min: number;
  max: number;
}

/** The rows in scope folded per category, before the aggregates are applied. */
export interface FoldedCategory {
  label: string;
  /** One accumulator per series, in series order. */
  folds: Accumulator[];
}

/** What the drawing needs: category labels and, per series, one value per category (null: none). */
export interface ChartData {
  categories: string[];
  series: ChartSeriesData[];
}

export interface ChartSeriesData {
  label: string;
  color: string;
  values: (number | null)[];
}

/** Words a chart writes itself; absent: English. */
export interface ChartTexts {
  noData: string;
  other: string;
}

export const ENGLISH_CHART_TEXTS: ChartTexts = { noData: 'No data', other: 'Other' };
