// The aggregate memo changes nothing but speed: every result equals the one evaluated without it,
// whatever order the running counts come in, and folds that read page numbers or the lookup are
// evaluated afresh.

import { expect, test } from 'vitest';
import { createAggregateMemo, evaluate } from './index';
import type { Row, Scope } from './types';

const rows: Row[] = [0.1, 0.2, 0.3, null, 'text', 7, -2.5, 0.7].map((x, i) => ({ x, i }));
const withError: Row[] = [...rows.slice(0, 4), { x: 'a', bad: true }, ...rows.slice(4)];
// Running counts up, back down, and skipping about, as layout and render ask for them.
const counts = [1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 3, 1, 9, 5];

test.each([
  ['RSUM(x)', rows], ['RAVG(x) + RCOUNT(x) + RCOUNT()', rows],
  ['SUM(x) + AVG(x) + MIN(x) + MAX(x) + COUNT(x) + REPORT_SUM(i)', rows],
  ['RSUM(if(bad, x * 1, x))', withError], ['SUM(if(bad, x * 1, x))', withError],
  ['RSUM(i * PAGENUM)', rows], ['RSUM(i + LOOKUP(\'rel\', \'n\'))', rows], ['@running + @deeper', rows],
])('%s', (src, data) => {
  const memo = createAggregateMemo();
  const expressions = { running: 'RSUM(i)', deeper: '@running * 2' };
  for (const [step, count] of counts.entries()) {
    const scope: Scope = {
      row: data[0], expressions, pageNum: step % 3, lookup: () => step,
      aggregates: { scopeRows: data, allRows: data, runningRows: data, runningCount: count },
    };
    expect(evaluate(src, { ...scope, aggregateMemo: memo })).toEqual(evaluate(src, scope));
  }
});
