// The functions as the expression dialog and Help list them: by catalogue group, each with its
// signature and the key of its one-line description ("fn.<name>").

import { FUNCTION_CATALOGUE, type CatalogueGroup } from '../../engine/expr/functions';

export const CATALOGUE_GROUPS: readonly CatalogueGroup[] = ['math', 'text', 'date', 'logic', 'aggregate'];

// name | arguments as the signature writes them
const ARGUMENTS: Readonly<Record<string, string>> = {
  min: 'a, …', max: 'a, …', abs: 'a', round: 'a[, d]', floor: 'a', ceil: 'a', formatNumber: 'a[, d[, locale]]',
  len: 's', upper: 's', lower: 's', trim: 's', left: 's, n', right: 's, n', contains: 's, t', replace: 's, find, with',
  formatDate: 'd, pattern', today: '', now: '', if: 'c, a, b', LOOKUP: 'relation, field',
  COUNT: '[x]', RCOUNT: '[x]', REPORT_COUNT: '[x]',
};

export interface CatalogueEntry {
  name: string;
  signature: string;
  descriptionKey: string;
}

/** `round(a[, d])`; the aggregates without a listed form take one argument. */
export function signatureOf(name: string): string {
  return `${name}(${ARGUMENTS[name] ?? 'x'})`;
}

/** The functions of one group, in catalogue order. */
export function catalogueGroup(group: CatalogueGroup): CatalogueEntry[] {
  return FUNCTION_CATALOGUE.filter(entry => entry.group === group)
    .map(({ name }) => ({ name, signature: signatureOf(name), descriptionKey: `fn.${name}` }));
}
