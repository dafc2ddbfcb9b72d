// Whether a document mentions the page count anywhere an expression can stand, hidden bands
// included; such a document is laid out twice.

import type { ReportDocument } from '../../model/types';
import { referencedNames, templateNames } from '../expr';

const PAGE_COUNT = 'PAGECOUNT';

export function referencesPageCount(document: Pick<ReportDocument, 'expressions' | 'bands'>): boolean {
  const inExpression = (src: string | undefined) => typeof src === 'string' && referencedNames(src).has(PAGE_COUNT);
  const inTemplate = (src: string | undefined) => typeof src === 'string' && templateNames(src).has(PAGE_COUNT);
  if (document.expressions.some((formula) => inExpression(formula.src))) return true;
  return document.bands.some((band) =>
    inExpression(band.group?.by) || inExpression(band.printWhen) ||
    band.elements.some((element) =>
      (element.kind === 'text' && inTemplate(element.props.text)) ||
      (element.kind === 'barcode' && inTemplate(element.props.value)) ||
      (element.conditions ?? []).some((condition) => inExpression(condition.when))));
}
