// The canvas's keyboard and menu actions on the current selection: copy, cut, paste, duplicate, delete,
// select all, nudge and Escape. Each change is one undo step with its label and merge key; a refusal
// shows its toast and leaves selection and document as they were.

import { batch } from '@preact/signals';
import { documentStore } from '../../bridge/session';
import { showNotice } from '../../bridge/feedback';
import { addedIds, copyEntries, duplicateCommands, entriesForDocument, pasteCommands } from '../canvas/clipboard';
import { pageGeometry } from '../canvas/geometry';
import { createMergeKeys } from '../canvas/mergeKeys';
import { nudgeCommand } from '../canvas/nudging';
import { selectedElements } from '../editor/arrange';
import { activeBandId, clipboard, select, selection } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import { runCommand, runCommands } from './canvasCommands';

const mergeKey = createMergeKeys();

const pageWidth = () => (documentStore.doc ? pageGeometry(documentStore.doc).page.w : 0);

export function copySelection(): void {
  const doc = documentStore.doc;
  const entries = doc ? copyEntries(doc.bands, selection.value) : [];
  if (entries.length > 0) clipboard.value = entries;
}

export function cutSelection(): void {
  copySelection();
  deleteSelection();
}

/** Pastes the clipboard: every copy 8 px from its original, the copies become the selection; references this
 *  report lacks are left out, with a note naming them. */
export function pasteClipboard(): void {
  const doc = documentStore.doc;
  if (!doc || clipboard.value.length === 0) return;
  const { entries, dropped } = entriesForDocument(clipboard.value, doc, activeBandId.value);
  const commands = pasteCommands(entries, doc.bands, activeBandId.value, pageWidth(), mergeKey('paste'));
  if (commands.length === 0 || !runCommands(commands)) return;
  select(addedIds(commands));
  if (dropped.length > 0) showNotice('info', translate('feedback.pastedWithout', { names: dropped.join(', ') }));
}

export function duplicateSelection(): void {
  const doc = documentStore.doc;
  if (!doc) return;
  const commands = duplicateCommands(doc.bands, selection.value, pageWidth(), mergeKey('duplicate'));
  if (commands.length > 0 && runCommands(commands)) select(addedIds(commands));
}

export function deleteSelection(): void {
  const ids = selectedElements().map(e => e.id);
  if (ids.length === 0) return;
  if (runCommand({ name: 'elements.remove', args: { ids }, label: 'history.removeElement' })) select([]);
}

/** Every element of the active band, or without one, of the first band that has elements. */
export function selectAll(): void {
  const bands = documentStore.doc?.bands ?? [];
  const band = bands.find(b => b.id === activeBandId.value) ?? bands.find(b => b.elements.length > 0);
  if (band) select(band.elements.map(e => e.id), band.id);
}

/** An arrow key: the selection moves 1 px (10 with Shift); quick presses share one undo step. */
export function nudgeSelection(key: string, shift: boolean): void {
  const doc = documentStore.doc;
  if (!doc) return;
  const heights = new Map(doc.bands.flatMap(b => b.elements.map(e => [e.id, b.height] as const)));
  const items = selectedElements().map(element => ({ element, bandHeight: heights.get(element.id) ?? 0 }));
  const command = nudgeCommand(key, shift, items, pageWidth());
  if (command) runCommand(command);
}

/** Escape: empties the selection; with nothing selected, clears the active band. */
export function escapeSelection(): void {
  batch(() => {
    if (selection.value.length > 0) selection.value = [];
    else activeBandId.value = undefined;
  });
}
