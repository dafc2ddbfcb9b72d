// The row cap of loaded datasets: the first 10000 rows are kept, and the user is told when more came.

import type { Row } from '../model';
import { MAX_ROWS } from './limits';
import type { Notice } from './operationTypes';

export function cappedRows(rows: Row[]): { rows: Row[]; notices: Notice[] } {
  if (rows.length <= MAX_ROWS) return { rows, notices: [] };
  return { rows: rows.slice(0, MAX_ROWS), notices: [{ key: 'data.truncated', values: { n: MAX_ROWS } }] };
}
