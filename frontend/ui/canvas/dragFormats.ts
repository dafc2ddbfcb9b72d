// The drag-and-drop formats the toolbox, the data panel and the formula list put on a drag, and reading
// them back on a drop. Anything else, or a malformed payload, is not a drop the canvas takes.

import { isElementKind } from '../../model';
import type { AddSource } from './adding';

export const DRAG_FORMATS = {
  kind: 'application/x-corvana-kind',
  field: 'application/x-corvana-field',
  formula: 'application/x-corvana-formula',
} as const;

type DragData = Pick<DataTransfer, 'getData'> & { types: readonly string[] };

function fieldSource(text: string): AddSource | undefined {
  try {
    const { dataset, field } = JSON.parse(text) as { dataset?: unknown; field?: unknown };
    return typeof dataset === 'string' && typeof field === 'string' && field !== '' ? { field: { dataset, field } } : undefined;
  } catch {
    return undefined;
  }
}

/** What a drag carries, read from its data; undefined for anything the canvas does not take. */
export function dropSource(data: DragData): AddSource | undefined {
  const types = Array.from(data.types);
  if (types.includes(DRAG_FORMATS.kind)) {
    const kind = data.getData(DRAG_FORMATS.kind);
    return isElementKind(kind) ? { kind } : undefined;
  }
  if (types.includes(DRAG_FORMATS.field)) return fieldSource(data.getData(DRAG_FORMATS.field));
  if (types.includes(DRAG_FORMATS.formula)) {
    const name = data.getData(DRAG_FORMATS.formula);
    return name ? { formula: name } : undefined;
  }
  return undefined;
}

/** Whether a drag carries a format the canvas takes (its data is only readable on the drop). */
export const acceptsDrag = (types: readonly string[]): boolean =>
  Object.values(DRAG_FORMATS).some(format => Array.from(types).includes(format));
