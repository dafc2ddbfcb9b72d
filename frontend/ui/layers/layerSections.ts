// What the layers panel lists: per band, its elements front-most first (the reverse of drawing order, as
// layers panels show them), for the active band alone or for the whole report, filtered by a search text.

import type { Band, ReportElement } from '../../model';
import { elementHint } from '../tree/elementHint';
import { elementLabel } from '../tree/elementLabel';
import { translate } from '../i18n/translate';

export type LayersMode = 'band' | 'document';

export interface LayerSection { band: Band; elements: ReportElement[] }

/** Whether the element's name, kind, id or what it shows holds `query` (case and surrounding spaces do not count). */
export function matchesQuery(element: ReportElement, query: string): boolean {
  const wanted = query.trim().toLocaleLowerCase();
  if (!wanted) return true;
  return [elementLabel(element), translate(`toolbox.${element.kind}`), element.id, elementHint(element)]
    .some(text => text.toLocaleLowerCase().includes(wanted));
}

/**
 * The sections to list. In band mode only the active band (else the first band) is listed, even when it
 * holds nothing; in document mode every band with a listed element.
 */
export function layerSections(bands: readonly Band[], mode: LayersMode, activeBandId: string | undefined, query: string): LayerSection[] {
  const section = (band: Band): LayerSection =>
    ({ band, elements: band.elements.filter(e => matchesQuery(e, query)).reverse() });
  if (mode === 'band') {
    const band = bands.find(b => b.id === activeBandId) ?? bands[0];
    return band ? [section(band)] : [];
  }
  return bands.map(section).filter(s => s.elements.length > 0);
}
