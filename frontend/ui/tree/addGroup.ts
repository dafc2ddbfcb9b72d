// Adding a group from the tree: one "group.add" on the field the user picked, sorted ascending by its key;
// the new, innermost group's header becomes the active band, so the inspector offers its key and order at
// once, and the selection empties. The fields on offer are those of the detail band's dataset.

import { documentStore } from '../../bridge/session';
import type { Field, ReportDocument } from '../../model';
import { runCommand } from '../editor/runCommand';
import { select } from '../editor/editorStore';
import { innermostGroupHeader } from './treeFocus';

/** The fields a new group may be keyed on: those of the detail band's dataset, else of the first one. */
export function groupFields(doc: ReportDocument): readonly Field[] {
  const detail = doc.bands.find(band => band.type === 'detail');
  return (doc.datasets.find(dataset => dataset.id === detail?.dataset) ?? doc.datasets[0])?.fields ?? [];
}

/** Adds a group keyed on `by`; without one the command picks its own key (a report without fields). */
export function addGroup(by?: string): boolean {
  const args = by === undefined ? { sort: 'asc' } : { by, sort: 'asc' };
  if (!runCommand({ name: 'group.add', args, label: 'history.addGroup' })) return false;
  const header = innermostGroupHeader(documentStore.doc?.bands ?? []);
  select([], header?.id);
  return true;
}
