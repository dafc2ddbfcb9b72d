// Adding an element to the open report from the toolbox or a drop: sends the commands, then makes the new
// element the only selection, activates its band, asks the tree to show it and opens the inspector. A
// refusal shows its toast and leaves document and selection as they were.

import { railRightCollapsed } from '../../bridge/prefs';
import { documentStore } from '../../bridge/session';
import type { Band } from '../../model';
import { clickAddPlan, dropAddPlan, type AddPlan, type AddSource } from '../canvas/adding';
import { createMergeKeys } from '../canvas/mergeKeys';
import type { Point } from '../canvas/types';
import { runCommands } from '../designer/canvasCommands';
import { activeBandId, revealElement, select, viewportCenter } from './editorStore';

export type { AddSource } from '../canvas/adding';
export { acceptsDrag, DRAG_FORMATS, dropSource } from '../canvas/dragFormats';

const mergeKey = createMergeKeys();

function apply(plan: AddPlan): string | undefined {
  if (!runCommands(plan.commands)) return undefined;
  select([plan.element.id], plan.bandId);
  revealElement(plan.element.id);
  // The inspector shows the new element.
  railRightCollapsed.value = false;
  return plan.element.id;
}

/** A toolbox click (or Enter): into the active band at the centre of the visible canvas. Answers the new id. */
export function addElement(source: AddSource): string | undefined {
  const doc = documentStore.doc;
  if (!doc) return undefined;
  return apply(clickAddPlan(doc, source, activeBandId.value, viewportCenter.value, mergeKey('add')));
}

/** A drop on `bandId` with the element's top-left at `corner` (band-relative). Answers the new id. */
export function dropElement(source: AddSource, bandId: string, corner: Point): string | undefined {
  const band: Band | undefined = documentStore.doc?.bands.find(b => b.id === bandId);
  if (!band || !documentStore.doc) return undefined;
  return apply(dropAddPlan(documentStore.doc, source, band, corner, mergeKey('add')));
}
