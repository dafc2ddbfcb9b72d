// What the layers panel changes: an element's visibility or lock (one "element.update" each) and the
// drawing order of the selection (one "element.zorder").

import type { ReportElement } from '../../model';
import { runCommand } from '../editor/runCommand';

export type ZOrderMode = 'front' | 'forward' | 'backward' | 'back';

export function toggleVisible(element: ReportElement): boolean {
  return runCommand({ name: 'element.update', args: { elementId: element.id, patch: { visible: !element.visible } }, label: 'history.style' });
}

export function toggleLocked(element: ReportElement): boolean {
  return runCommand({ name: 'element.update', args: { elementId: element.id, patch: { locked: !element.locked } }, label: 'history.style' });
}

export function reorder(ids: readonly string[], mode: ZOrderMode): boolean {
  return ids.length > 0 && runCommand({ name: 'element.zorder', args: { ids: [...ids], mode }, label: 'history.zorder' });
}
