// Adding a group from the tree: one "group.add", sorted ascending by its key; the new, innermost group's
// header becomes the active band, so the inspector offers its key and order at once, and the selection empties.

import { documentStore } from '../../bridge/session';
import { runCommand } from '../editor/runCommand';
import { select } from '../editor/editorStore';
import { innermostGroupHeader } from './treeFocus';

export function addGroup(): boolean {
  if (!runCommand({ name: 'group.add', args: { sort: 'asc' }, label: 'history.addGroup' })) return false;
  const header = innermostGroupHeader(documentStore.doc?.bands ?? []);
  select([], header?.id);
  return true;
}
