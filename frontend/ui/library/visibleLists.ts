// What the dialog's lists show: the stored reports filtered by search text and page format and put in
// the chosen order, the format chips on offer, and the starters and user templates of the templates tab.
// Pure functions; the collation of the current language comes in as a compare function.

import type { LibrarySummary, TemplateSummary } from '../../bridge/libraryTypes';
import type { PageFormat } from '../../model';
import type { Starter } from '../../templates/starters';
import type { ListSettings } from './types';

export type CompareText = (a: string, b: string) => number;

/** The search text as names are matched against it: trimmed and lower-cased. */
export const searchText = (query: string): string => query.trim().toLowerCase();

const matches = (name: string, search: string) => search === '' || name.toLowerCase().includes(search);

/** The name order of the current language. */
export function nameCompare(locale: string): CompareText {
  return new Intl.Collator(locale).compare;
}

/**
 * The reports to show: those whose name holds the search text and, with format filters, whose format is
 * one of them (a report without a known format never passes). "recent" keeps the library's order.
 */
export function visibleRecords(records: readonly LibrarySummary[], settings: ListSettings & { formats: readonly PageFormat[] },
  compare: CompareText): LibrarySummary[] {
  const search = searchText(settings.query);
  const kept = records.filter(record => matches(record.name, search)
    && (settings.formats.length === 0 || (record.format !== null && settings.formats.includes(record.format))));
  return settings.sort === 'name' ? kept.sort((a, b) => compare(a.name, b.name)) : kept;
}

/** The format chips: each format that occurs among the reports once, in order of first occurrence. */
export function formatChips(records: readonly LibrarySummary[]): PageFormat[] {
  const formats: PageFormat[] = [];
  for (const record of records) if (record.format !== null && !formats.includes(record.format)) formats.push(record.format);
  return formats;
}

/** A search or filter narrows the list, so an empty list says "no match" rather than "empty". */
export const isNarrowed = (query: string, formats: readonly PageFormat[]): boolean =>
  searchText(query) !== '' || formats.length > 0;

/** The starters offered: in embed mode only the ones kept inside the bundle; any shell can open those. */
export const offeredStarters = (starters: readonly Starter[], embed: boolean): Starter[] =>
  starters.filter(starter => !embed || starter.kind === 'json');

/** The starters whose translated title holds the search text, in their own order. */
export function visibleStarters(starters: readonly Starter[], query: string, titleOf: (starter: Starter) => string): Starter[] {
  const search = searchText(query);
  return starters.filter(starter => matches(titleOf(starter), search));
}

/** The user templates whose name holds the search text; "recent" keeps the source's newest-first order. */
export function visibleTemplates(templates: readonly TemplateSummary[], settings: ListSettings, compare: CompareText): TemplateSummary[] {
  const search = searchText(settings.query);
  const kept = templates.filter(template => matches(template.name, search));
  return settings.sort === 'name' ? kept.sort((a, b) => compare(a.name, b.name)) : kept;
}
