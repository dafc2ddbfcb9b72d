// The warning an expression dialog shows in place of "valid" when the expression hands a text field to
// something that works on numbers only: "Prijs is text; SUM works on numbers only".

import { templateTextOperands, textOperands } from '../../engine/expr';
import type { ReportDocument } from '../../model';
import { translate } from '../i18n/translate';

/**
 * The warning for `src` (a bare expression, or a template), or undefined. A name counts as a text field
 * when some dataset has a field of that id typed text and none types it otherwise.
 */
export function textFieldWarning(doc: Pick<ReportDocument, 'datasets'>, src: string, mode: 'plain' | 'template' = 'plain'): string | undefined {
  const types = new Map<string, { text: boolean; other: boolean; label: string }>();
  for (const field of doc.datasets.flatMap(dataset => dataset.fields)) {
    const seen = types.get(field.id) ?? { text: false, other: false, label: field.label || field.id };
    if (field.type === 'string') seen.text = true;
    else seen.other = true;
    types.set(field.id, seen);
  }
  const isText = (name: string) => { const seen = types.get(name); return seen !== undefined && seen.text && !seen.other; };
  const [first] = mode === 'template' ? templateTextOperands(src, isText) : textOperands(src, isText);
  return first && translate('expr.textField', { field: types.get(first.field)!.label, name: first.name });
}
