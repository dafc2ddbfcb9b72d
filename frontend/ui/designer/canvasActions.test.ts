import { beforeEach, describe, expect, test } from 'vitest';
import { documentStore } from '../../bridge/session';
import { newDocument, type ReportElement } from '../../model';
import { band, box } from '../canvas/testBands';
import { activeBandId, clipboard, resetEditor, select, selection } from '../editor/editorStore';
import {
  copySelection, cutSelection, deleteSelection, duplicateSelection, escapeSelection, nudgeSelection, pasteClipboard, selectAll,
} from './canvasActions';
import { toasts } from './toasts';

const elementsOf = (bandId: string): ReportElement[] => documentStore.doc!.bands.find(b => b.id === bandId)!.elements;

beforeEach(() => {
  const doc = structuredClone(newDocument('t', '2026-01-01T00:00:00Z'));
  documentStore.open({ ...doc, bands: [band('empty', 40), band('d', 100, [box('a', 10, 10, 20, 20), box('b', 50, 10, 20, 20)])] });
  resetEditor();
  clipboard.value = [];
  toasts.value = [];
});

describe('canvas actions', () => {
  test('cut and paste: the copy returns 8 px further in its own band, selected, one undo step each', () => {
    select(['a'], 'd');
    cutSelection();
    expect([elementsOf('d').map(e => e.id), selection.value]).toEqual([['b'], []]);
    pasteClipboard();
    const pasted = elementsOf('d').at(-1)!;
    expect([pasted.x, pasted.y, selection.value]).toEqual([18, 18, [pasted.id]]);
    expect(documentStore.undoLabels.slice(0, 2)).toEqual(['Element plakken', 'Element verwijderen']);
  });

  test('pasting after the copied band is gone goes into the active band', () => {
    select(['a'], 'd');
    copySelection();
    documentStore.open({ ...documentStore.doc!, bands: [band('other', 100)] });
    activeBandId.value = 'other';
    pasteClipboard();
    expect(elementsOf('other')).toHaveLength(1);
  });

  test('duplicate copies the selection into each element\'s band; delete empties the selection', () => {
    select(['a', 'b'], 'd');
    duplicateSelection();
    expect(elementsOf('d')).toHaveLength(4);
    expect(selection.value).toHaveLength(2);
    deleteSelection();
    expect([elementsOf('d').map(e => e.id), selection.value]).toEqual([['a', 'b'], []]);
  });

  test('select all takes the active band, else the first band with elements; Escape empties, then clears the band', () => {
    selectAll();
    expect([selection.value, activeBandId.value]).toEqual([['a', 'b'], 'd']);
    escapeSelection();
    expect([selection.value, activeBandId.value]).toEqual([[], 'd']);
    escapeSelection();
    expect(activeBandId.value).toBeUndefined();
  });

  test('nudges stop at the band edge and send nothing once there', () => {
    select(['a'], 'd');
    nudgeSelection('ArrowLeft', true);
    expect(elementsOf('d')[0].x).toBe(0);
    const steps = documentStore.undoLabels.length;
    nudgeSelection('ArrowLeft', false);
    expect(documentStore.undoLabels.length).toBe(steps);
  });
});
