// Arranging the current selection of the open report: align, distribute, same width or height, scaling
// and z-order. The canvas toolbar, the shortcuts and the inspector call these; each is one undo step and
// a refusal shows its error toast.

import { documentStore } from '../../bridge/session';
import type { ReportElement } from '../../model';
import {
  alignCommand, distributeCommand, sameSizeCommand, zorderCommand, type AlignMode, type DistributeAxis, type ZOrderMode,
} from '../canvas/arranging';
import { scaleSelection } from '../canvas/scaling';
import { runCommand } from '../designer/canvasCommands';
import { showToast } from '../designer/toasts';
import { errorText } from '../i18n/translate';
import { selection } from './editorStore';

export type { AlignMode, DistributeAxis, ZOrderMode } from '../canvas/arranging';

/** The selected elements that still exist, in selection order. */
export function selectedElements(): ReportElement[] {
  const elements = new Map((documentStore.doc?.bands ?? []).flatMap(b => b.elements.map(e => [e.id, e] as const)));
  return selection.value.flatMap(id => elements.get(id) ?? []);
}

const selectedIds = () => selectedElements().map(e => e.id);

export function alignSelection(mode: AlignMode): boolean {
  const ids = selectedIds();
  return ids.length > 0 && runCommand(alignCommand(ids, mode));
}

export function distributeSelection(axis: DistributeAxis): boolean {
  const ids = selectedIds();
  return ids.length > 0 && runCommand(distributeCommand(ids, axis));
}

export function zorderSelection(mode: ZOrderMode): boolean {
  const ids = selectedIds();
  return ids.length > 0 && runCommand(zorderCommand(ids, mode));
}

/** Same width ('w') or same height ('h') as the primary element. */
export function matchSelectionSize(member: 'w' | 'h'): boolean {
  const command = sameSizeCommand(selectedElements(), member);
  return command !== undefined && runCommand(command);
}

/** Scales the selection's bounding box to the given width and/or height. */
export function scaleSelectionTo(size: { w?: number; h?: number }): boolean {
  const scaled = scaleSelection(selectedElements(), size);
  if (!scaled.ok) {
    showToast('error', errorText(scaled.error.code));
    return false;
  }
  return runCommand(scaled.value);
}
