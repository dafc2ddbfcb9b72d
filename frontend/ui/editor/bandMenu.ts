// What a band's menu offers and does, shared by the structure tree and the canvas: showing or hiding the
// band, deleting it (a group band takes its partner along) with an undo toast, and a group band's nesting
// and pairing. Every change is one document command; a refusal is shown as its error's toast.

import { batch } from '@preact/signals';
import { documentStore } from '../../bridge/session';
import type { Band } from '../../model';
import { nestCommands, repairCommand } from '../canvas/groupActions';
import type { CanvasCommand } from '../canvas/types';
import { dismissToast, showToast } from '../designer/toasts';
import { translate } from '../i18n/translate';
import { activeBandId, selection } from './editorStore';
import { runCommand } from './runCommand';

export interface BandMenuItem {
  id: 'visibility' | 'remove' | 'moveOut' | 'moveIn' | 'repair';
  label: string;
  disabled: boolean;
  run(): void;
}


export function toggleBandVisibility(bandId: string): boolean {
  const band = documentStore.doc?.bands.find(b => b.id === bandId);
  if (!band) return false;
  return runCommand({ name: 'band.update', args: { bandId, patch: { visible: !band.visible } }, label: 'history.style' });
}

/** The names the removal toast shows: the band's type, and its group partner's joined by " + ". */
export function removedBandNames(bands: readonly Band[], band: Band): string {
  const pairId = band.group?.pairId;
  const partners = pairId === undefined ? [] : bands.filter(b => b.id !== band.id && b.group?.pairId === pairId);
  return [band, ...partners].map(b => translate(`bandType.${b.type}`)).join(' + ');
}

/**
 * Deletes a band, or for a group band the whole group, and offers to undo it in a toast. The offer is
 * withdrawn at the next change of the document, so that it never undoes a later step instead.
 */
export function removeBand(bandId: string): boolean {
  const doc = documentStore.doc;
  const band = doc?.bands.find(b => b.id === bandId);
  if (!doc || !band) return false;
  const names = removedBandNames(doc.bands, band);
  const label = band.group ? 'history.removeGroup' : 'history.removeBand';
  if (!runCommand({ name: 'band.remove', args: { bandId }, label })) return false;
  forgetRemoved();
  let stop = () => {};
  const toastId = showToast('info', translate('feedback.bandRemoved', { names }), {
    label: translate('toolbar.undo'),
    run: () => { stop(); documentStore.undo(); },
  });
  stop = documentStore.onChange(() => { stop(); dismissToast(toastId); });
  return true;
}

/** Lets go of the selected elements and the active band that the document no longer holds. */
function forgetRemoved(): void {
  const bands = documentStore.doc?.bands ?? [];
  const present = new Set(bands.flatMap(b => b.elements.map(e => e.id)));
  const active = bands.some(b => b.id === activeBandId.value) ? activeBandId.value : undefined;
  batch(() => {
    selection.value = selection.value.filter(id => present.has(id));
    activeBandId.value = active;
  });
}

/** The band menu's entries for `band`; the group entries only for group bands. */
export function bandMenuItems(bands: readonly Band[], band: Band): BandMenuItem[] {
  const isGroup = band.type === 'group-header' || band.type === 'group-footer';
  const items: BandMenuItem[] = [
    { id: 'visibility', label: translate(band.visible ? 'ctxmenu.band.hide' : 'ctxmenu.band.show'), disabled: false,
      run: () => void toggleBandVisibility(band.id) },
    { id: 'remove', label: translate(band.group ? 'ctxmenu.band.removeGroup' : 'ctxmenu.band.remove'),
      disabled: !isGroup, run: () => void removeBand(band.id) },
  ];
  if (!isGroup) return items;
  const { moveOut, moveIn } = nestCommands([...bands], band);
  const repair = repairCommand([...bands], band);
  const commandItem = (id: BandMenuItem['id'], key: string, command: CanvasCommand | undefined): BandMenuItem =>
    ({ id, label: translate(key), disabled: !command, run: () => { if (command) runCommand(command); } });
  if (band.group) items.push(commandItem('moveOut', 'group.moveOut', moveOut), commandItem('moveIn', 'group.moveIn', moveIn));
  else items.push(commandItem('repair', 'group.repair', repair));
  return items;
}
