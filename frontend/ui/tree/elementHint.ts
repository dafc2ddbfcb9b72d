// What an unnamed element shows, as a hint beside its kind in the side panels: four rows of "Tekst" say
// nothing, "Tekst {customer}" and "Barcode {order}" do. A named element goes by its name alone.

import type { ReportElement } from '../../model';

const LONGEST = 40;

/** The element's text, bound field, barcode value or chart title (else its category) on one line, cut to 40 characters; '' when there is none. */
export function elementHint(element: ReportElement): string {
  if (element.name?.trim()) return '';
  const shown = element.kind === 'text' ? element.props.text || element.binding?.field || ''
    : element.kind === 'barcode' ? element.props.value
      : element.kind === 'chart' ? element.props.title || element.props.category : '';
  const line = shown.replace(/\s+/g, ' ').trim();
  return line.length > LONGEST ? `${line.slice(0, LONGEST - 1)}…` : line;
}
