// The layout engine turns a document, its rows and the parameter values into pages of placed bands.
// It works in passes over plain data. First the sequence: the report header, then the driving rows
// wrapped in their nested groups (header, details, footer), then the report footer, each occurrence
// with its row and the rows its aggregates see. Then measuring: print conditions drop occurrences,
// and can-grow texts make the rest taller. Then placing: occurrences go top-down onto pages, never
// split, and every page gets the page header and footer. Rendering draws the result.
//
// When anything mentions the page count, measuring and placing run a second time with the number of
// pages of the first run; the second run's pages are final even when their number differs.

import type { Band, ReportDocument } from '../../model/types';
import { evaluate, isErrorValue, isTruthy } from '../expr';
import { bandScope, type ScopeBase } from './bandScope';
import { bandSequence, pageAggregates, type SequenceEntry } from './bandSequence';
import { groupRows, textOrder } from './groupRows';
import type { Lookup } from './makeLookup';
import { canGrow, measureBand } from './measureBand';
import { pageGeometry, type PageGeometry } from './pageGeometry';
import { paginate } from './paginate';
import { referencesPageCount } from './referencesPageCount';
import { reportBands, type ReportBands } from './reportBands';
import { createStyleResolver, type StyleResolver } from './resolveStyle';
import { scopeBase } from './scopeBase';
import type { LayoutOptions, LayoutPage, LayoutResult, PlacedBand, SequenceItem } from './types';

export function layoutReport(document: ReportDocument, options: LayoutOptions = {}): LayoutResult {
  const bands = reportBands(document);
  const geometry = pageGeometry(document.page, bands.pageHeader, bands.pageFooter);
  const base = scopeBase(document, options);
  const { params, expressions, now } = base;
  // Text keys sort by the collation of the report's language (Dutch unless the report names a locale).
  const sorted = bands.levels.some((level) => level.sort === 'asc' || level.sort === 'desc');
  const collator = sorted ? textOrder(document.locale ?? 'nl-NL') : undefined;
  const groups = groupRows(bands.rows, bands.levels, { params, expressions, now, collator, reportLocale: base.reportLocale });
  const entries = bandSequence(bands, groups);
  const run: PassInput = { entries, bands, geometry, base, resolveStyle: createStyleResolver(document) };
  const first = placePages(run, null);
  const secondPass = referencesPageCount(document);
  const pages = secondPass ? placePages(run, first.length) : first;
  const { pageWidth, pageHeight, marginLeft, contentTop, contentBottom } = geometry;
  return { pageWidth, pageHeight, marginLeft, contentTop, contentBottom, pages, secondPass };
}

/** What both runs of measuring and placing share. */
interface PassInput {
  entries: readonly SequenceEntry[];
  bands: ReportBands;
  geometry: PageGeometry;
  base: ScopeBase & { lookup: Lookup };
  resolveStyle: StyleResolver;
}

// One run of measuring and placing; `pageCount` is null when it is not known yet.
function placePages({ entries, bands, geometry, base, resolveStyle }: PassInput, pageCount: number | null): LayoutPage[] {
  const growing = new Map<Band, boolean>();
  const items: SequenceItem[] = [];
  for (const entry of entries) {
    base.lookup.setCurrentRow(entry.row);
    const { band, row, aggregates, groupStart } = entry;
    // A blank condition is no condition, as the band commands store it.
    if (band.printWhen !== undefined && band.printWhen.trim() !== '') {
      const pageNum = band.type === 'report-footer' ? pageCount ?? 1 : 1;
      const verdict = evaluate(band.printWhen, bandScope(base, row, aggregates, pageNum, pageCount));
      if (isErrorValue(verdict) || !isTruthy(verdict)) continue;
    }
    let grows = growing.get(band);
    if (grows === undefined) growing.set(band, (grows = canGrow(band)));
    const height = grows ? measureBand(resolveStyle, band, bandScope(base, row, aggregates, 1, pageCount)) : band.height;
    items.push(groupStart ? { band, row, aggregates, height, groupStart } : { band, row, aggregates, height });
  }
  const pageAgg = pageAggregates(bands.rows);
  const pageBand = (band: ReportBands['pageHeader'], y: number): PlacedBand | null =>
    band && { band, y, height: band.height, row: null, aggregates: pageAgg };
  return paginate(items, geometry).map((placed) => ({
    header: pageBand(bands.pageHeader, geometry.marginTop),
    bands: placed,
    footer: pageBand(bands.pageFooter, geometry.contentBottom),
  }));
}
