// The structure tree's group actions as command data: nesting a group one level deeper or shallower, and
// pairing an unpaired group half with the first unpaired partner in document order.

import type { Band } from '../../model';
import type { CanvasCommand } from './types';

const isGroupBand = (b: Band) => b.type === 'group-header' || b.type === 'group-footer';
export const isUnpaired = (b: Band): boolean => isGroupBand(b) && !b.group;

/** The nesting commands a group band offers; a direction that is not possible is absent. */
export function nestCommands(bands: Band[], band: Band): { moveOut?: CanvasCommand; moveIn?: CanvasCommand } {
  if (!band.group) return {};
  const { pairId, level } = band.group;
  const highest = Math.max(...bands.map(b => b.group?.level ?? 0));
  const update = (to: number): CanvasCommand => ({ name: 'group.update', args: { pairId, patch: { level: to } }, label: 'history.updateGroup' });
  return { ...(level > 1 && { moveOut: update(level - 1) }), ...(level < highest && { moveIn: update(level + 1) }) };
}

/** The pairing of an unpaired half with the first unpaired partner, or undefined when there is none. */
export function repairCommand(bands: Band[], band: Band): CanvasCommand | undefined {
  if (!isUnpaired(band)) return undefined;
  const partnerType = band.type === 'group-header' ? 'group-footer' : 'group-header';
  const partner = bands.find(b => b.type === partnerType && isUnpaired(b));
  if (!partner) return undefined;
  const [header, footer] = band.type === 'group-header' ? [band, partner] : [partner, band];
  return { name: 'group.pair', args: { headerId: header.id, footerId: footer.id }, label: 'history.repairGroup' };
}
