// The designer's keyboard: one listener for the page runs the action of the shortcut table, except while
// the focus is in a text field, a list or an editable element. Escape first cancels a running pointer
// gesture. Saving has its own page-wide shortcut.
// Preview and zoom concern the whole report, not the text being typed, so they also work from a field
// outside a dialog (the inspector's): the browser would otherwise print or zoom the page itself.

import { documentStore } from '../../bridge/session';
import { openPreview } from '../../preview';
import { canvasShortcut, isTypingTarget, type CanvasAction } from '../canvas/shortcuts';
import { zorderSelection } from '../editor/arrange';
import {
  copySelection, cutSelection, deleteSelection, duplicateSelection, escapeSelection, nudgeSelection, pasteClipboard, selectAll,
} from './canvasActions';
import { cancelCanvasGesture } from './canvasPointer';
import { zoomCanvasIn, zoomCanvasOut, zoomCanvasReset } from './designerView';

const ACTIONS: Record<CanvasAction, ((event: KeyboardEvent) => void) | undefined> = {
  undo: () => documentStore.undo(),
  redo: () => documentStore.redo(),
  save: undefined,
  duplicate: duplicateSelection,
  selectAll,
  // A field commits what is typed when it loses the focus, so the preview shows that text too.
  preview: event => {
    if (isTypingTarget(event.target)) (event.target as HTMLElement).blur();
    void openPreview();
  },
  copy: copySelection,
  cut: cutSelection,
  paste: pasteClipboard,
  zoomIn: zoomCanvasIn,
  zoomOut: zoomCanvasOut,
  zoomReset: zoomCanvasReset,
  backward: () => zorderSelection('backward'),
  forward: () => zorderSelection('forward'),
  toBack: () => zorderSelection('back'),
  toFront: () => zorderSelection('front'),
  nudge: event => nudgeSelection(event.key, event.shiftKey),
  delete: deleteSelection,
  escape: escapeSelection,
};

const FROM_FIELDS: ReadonlySet<CanvasAction> = new Set(['preview', 'zoomIn', 'zoomOut', 'zoomReset']);

function keptByField(target: EventTarget | null, action: CanvasAction | undefined): boolean {
  if (!isTypingTarget(target)) return false;
  return !action || !FROM_FIELDS.has(action) || (target as HTMLElement).closest('[role="dialog"]') !== null;
}

/** The page's keydown listener. */
export function onDesignerKey(event: KeyboardEvent): void {
  if (event.defaultPrevented) return;
  const action = canvasShortcut(event);
  if (keptByField(event.target, action)) return;
  if (action === 'escape' && cancelCanvasGesture()) {
    event.preventDefault();
    return;
  }
  const run = action && ACTIONS[action];
  if (!run) return;
  event.preventDefault();
  run(event);
}
