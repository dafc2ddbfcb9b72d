// What the panel puts on a drag, in the formats the canvas takes: a field as JSON {dataset, field}, a
// formula by its name; plain text beside them for drops outside the designer.

import { DRAG_FORMATS } from '../editor/addElement';

export function startFieldDrag(event: DragEvent, datasetId: string, fieldId: string): void {
  if (!event.dataTransfer) return;
  event.dataTransfer.setData(DRAG_FORMATS.field, JSON.stringify({ dataset: datasetId, field: fieldId }));
  event.dataTransfer.setData('text/plain', `{${fieldId}}`);
  event.dataTransfer.effectAllowed = 'copy';
}

export function startFormulaDrag(event: DragEvent, name: string): void {
  if (!event.dataTransfer) return;
  event.dataTransfer.setData(DRAG_FORMATS.formula, name);
  event.dataTransfer.setData('text/plain', `{@${name}}`);
  event.dataTransfer.effectAllowed = 'copy';
}
