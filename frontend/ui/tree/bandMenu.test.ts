// The band menu's actions against the page's own document store: the removal toast and its undo.
import { afterEach, describe, expect, test } from 'vitest';
import { closeReport, documentStore, openReport } from '../../bridge/session';
import { newDocument } from '../../model';
import { toasts, runToastAction } from '../designer/toasts';
import { bandMenuItems, removeBand, toggleBandVisibility } from '../editor/bandMenu';
import { activeBandId, select, selection } from '../editor/editorStore';
import { addGroup } from './addGroup';

const bands = () => documentStore.doc!.bands;
const types = () => bands().map(b => b.type + (b.group ? b.group.level : ''));

function withGroups(n: number) {
  openReport(newDocument('Test', '2026-01-01T00:00:00.000Z'), undefined);
  for (let i = 0; i < n; i++) addGroup();
}

afterEach(() => {
  closeReport();
  toasts.value = [];
  select([]);
  activeBandId.value = undefined;
});

describe('band menu', () => {
  test('adding a group makes the innermost header active and empties the selection', () => {
    withGroups(1);
    select(['x'], 'whatever');
    addGroup();
    const inner = bands().find(b => b.group?.level === 2)!;
    expect([activeBandId.value, selection.value]).toEqual([inner.id, []]);
    expect(documentStore.undoLabel).toBe('Groep toevoegen');
  });

  test('deleting a group band removes the pair, names both in the toast and undoes in one step', () => {
    withGroups(2);
    const outer = bands().find(b => b.type === 'group-footer' && b.group?.level === 1)!;
    activeBandId.value = outer.id;
    const before = types();
    expect(removeBand(outer.id)).toBe(true);
    expect(types()).toEqual(['report-header', 'page-header', 'group-header1', 'detail', 'group-footer1', 'page-footer', 'report-footer']);
    expect(activeBandId.value).toBeUndefined();
    expect(documentStore.undoLabel).toBe('Groep verwijderen');
    expect(toasts.value.map(t => [t.text, t.action?.label])).toEqual([['Groepsvoet + Groepskop verwijderd', 'Ongedaan maken']]);
    runToastAction(toasts.value[0].id);
    expect(types()).toEqual(before);
  });

  test('the undo offer is withdrawn by the next change, so it never undoes that change instead', () => {
    withGroups(1);
    const header = bands().find(b => b.type === 'group-header')!;
    removeBand(header.id);
    const detail = bands().find(b => b.type === 'detail')!;
    toggleBandVisibility(detail.id);
    expect(toasts.value).toEqual([]);
    expect(bands().find(b => b.id === detail.id)?.visible).toBe(false);
  });

  test('core bands cannot be deleted; group bands offer nesting or pairing as they can', () => {
    withGroups(2);
    const entries = (id: string) => bandMenuItems(bands(), bands().find(b => b.id === id)!)
      .map(item => `${item.id}${item.disabled ? ' off' : ''}`);
    const detail = bands().find(b => b.type === 'detail')!;
    expect(entries(detail.id)).toEqual(['visibility', 'remove off']);
    expect(entries(bands().find(b => b.group?.level === 1)!.id)).toEqual(['visibility', 'remove', 'moveOut off', 'moveIn']);
    expect(entries(bands().find(b => b.group?.level === 2)!.id)).toEqual(['visibility', 'remove', 'moveOut', 'moveIn off']);
  });

  test('show and hide is one "band.update" under the style label', () => {
    withGroups(0);
    const detail = bands().find(b => b.type === 'detail')!;
    const hide = bandMenuItems(bands(), detail)[0];
    expect(hide.label).toBe('Band verbergen');
    hide.run();
    expect([bands().find(b => b.id === detail.id)?.visible, documentStore.undoLabel]).toEqual([false, 'Stijl wijzigen']);
    expect(bandMenuItems(bands(), bands().find(b => b.id === detail.id)!)[0].label).toBe('Band tonen');
  });
});
