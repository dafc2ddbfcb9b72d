// Dragging a band's bottom grip: the height follows the pointer but never drops below the band's content
// (the lowest bottom among the elements that fit), and with Alt only below the 8 px floor.

import { contentHeight, MIN_BAND_HEIGHT, type Band } from '../../model';
import { round2 } from './geometry';
import type { CanvasCommand } from './types';

/** The rounded height a drag of the grip by `dy` gives. */
export function draggedBandHeight(band: Band, dy: number, alt: boolean): number {
  const floor = alt ? MIN_BAND_HEIGHT : contentHeight(band);
  return round2(Math.max(floor, band.height + dy));
}

export function bandHeightCommand(bandId: string, height: number, mergeKey: string): CanvasCommand {
  return { name: 'band.update', args: { bandId, patch: { height } }, label: 'history.bandHeight', mergeKey };
}
