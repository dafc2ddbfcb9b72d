// The panel's side of binding: a click on a field binds it to the primary selected element (or hints how
// binding works), and the binding of that element can be removed from the panel.

import { documentStore } from '../../bridge/session';
import type { Binding, Dataset, Field, ReportDocument, ReportElement } from '../../model';
import { effectiveDatasetId } from '../../model';
import { showToast } from '../designer/toasts';
import { addElement } from '../editor/addElement';
import { primaryElementId } from '../editor/editorStore';
import { errorText, translate } from '../i18n/translate';
import { bindField, unbindElement } from './fieldBinding';

export function bindFromPanel(dataset: Dataset, field: Field): void {
  const outcome = bindField(documentStore, primaryElementId(), dataset, field, translate('inspector.binding'));
  if (outcome.kind === 'hint') showToast('info', translate('data.bindHint'));
  else if (outcome.kind === 'refused') showToast('error', errorText(outcome.error.code));
  else showToast('info', translate('feedback.bound', { dataset: outcome.dataset, field: outcome.field }));
}

/**
 * Enter on a field: binds it like a click when an element is selected; without one it places a text
 * showing the field, the keyboard's way of dragging it onto the page.
 */
export function fieldByKeyboard(dataset: Dataset, field: Field): void {
  if (primaryElementId() === undefined) addElement({ field: { dataset: dataset.id, field: field.id } });
  else bindFromPanel(dataset, field);
}

export function unbindPrimary(): void {
  const elementId = primaryElementId();
  if (elementId === undefined) return;
  const done = unbindElement(documentStore, elementId, translate('inspector.binding'));
  if (!done.ok) showToast('error', errorText(done.error.code));
}

/** The primary selected element with its band, when one is selected and still exists. */
function primaryElement(doc: ReportDocument): { element: ReportElement; datasetId: string | undefined } | undefined {
  const id = primaryElementId();
  for (const band of doc.bands) {
    const element = band.elements.find(candidate => candidate.id === id);
    if (element) return { element, datasetId: element.binding ? effectiveDatasetId(doc, band, element.binding) : undefined };
  }
  return undefined;
}

/** The binding of the primary selected element, resolved to its dataset id. */
export function primaryBinding(doc: ReportDocument): (Binding & { datasetId: string | undefined }) | undefined {
  const found = primaryElement(doc);
  return found?.element.binding ? { ...found.element.binding, datasetId: found.datasetId } : undefined;
}
