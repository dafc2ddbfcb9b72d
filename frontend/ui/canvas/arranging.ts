// Arranging a selection as command data: align, distribute, same width or height, and z-order. Same
// width (height) gives every other selected element the primary element's size; nothing is sent when all
// already match.

import type { ReportElement } from '../../model';
import type { CanvasCommand } from './types';

export type AlignMode = 'left' | 'right' | 'hcenter' | 'top' | 'bottom' | 'vcenter';
export type DistributeAxis = 'horizontal' | 'vertical';
export type ZOrderMode = 'front' | 'back' | 'forward' | 'backward';

export const alignCommand = (ids: string[], mode: AlignMode): CanvasCommand =>
  ({ name: 'selection.align', args: { ids, mode }, label: 'history.align' });

export const distributeCommand = (ids: string[], axis: DistributeAxis): CanvasCommand =>
  ({ name: 'selection.distribute', args: { ids, axis }, label: 'history.distribute' });

export const zorderCommand = (ids: string[], mode: ZOrderMode): CanvasCommand =>
  ({ name: 'element.zorder', args: { ids, mode }, label: 'history.zorder' });

/** Gives the others the primary's (the last element's) width or height; undefined when all match. */
export function sameSizeCommand(selected: ReportElement[], member: 'w' | 'h'): CanvasCommand | undefined {
  const primary = selected.at(-1);
  if (!primary) return undefined;
  const updates = selected.filter(e => e[member] !== primary[member]).map(e => ({ elementId: e.id, patch: { [member]: primary[member] } }));
  return updates.length === 0 ? undefined : { name: 'elements.update', args: { updates }, label: 'history.sameSize' };
}
