// Commands on a selection of elements: moving, z-order, aligning and distributing. Locked elements stay
// where they are; the z-order changes the stored order, in which later elements are drawn on top.
// Positions stay finite numbers, so a moved element always loads again.

import type { Draft } from 'immer';
import type { ReportDocument, ReportElement } from '../types';
import { command } from './command';
import { elementIndex, findElement, type ElementAt } from './lookup';
import { invalidArgs, reject } from './rejected';
import { idsOf } from './shapes';

type Draftable = Draft<ReportElement>;

/** The drafts of the named elements, each of which must exist. */
function selected(draft: Draft<ReportDocument>, base: ReportDocument, ids: string[]): { at: ElementAt; el: Draftable }[] {
  const index = elementIndex(base);
  return idsOf(ids).map(id => findElement(index, id)).map(at => ({ at, el: draft.bands[at.bandIndex].elements[at.elementIndex] }));
}

const unlocked = (items: { at: ElementAt; el: Draftable }[]) => items.filter(item => !item.at.element.locked);

/** One band's elements reordered: the selected ones moved as the mode says, each keeping their order. */
function reorder<T>(items: T[], isSelected: (item: T) => boolean, mode: string): T[] {
  const list = [...items];
  if (mode === 'front') return [...list.filter(x => !isSelected(x)), ...list.filter(isSelected)];
  if (mode === 'back') return [...list.filter(isSelected), ...list.filter(x => !isSelected(x))];
  if (mode === 'forward') {
    for (let i = list.length - 2; i >= 0; i--) {
      if (isSelected(list[i]) && !isSelected(list[i + 1])) [list[i], list[i + 1]] = [list[i + 1], list[i]];
    }
  } else if (mode === 'backward') {
    for (let i = 1; i < list.length; i++) {
      if (isSelected(list[i]) && !isSelected(list[i - 1])) [list[i], list[i - 1]] = [list[i - 1], list[i]];
    }
  }
  return list;
}

type AlignMode = 'left' | 'right' | 'hcenter' | 'top' | 'bottom' | 'vcenter';

function align(items: Draftable[], mode: AlignMode): void {
  if (items.length === 0) return;
  const left = Math.min(...items.map(e => e.x));
  const right = Math.max(...items.map(e => e.x + e.w));
  const top = Math.min(...items.map(e => e.y));
  const bottom = Math.max(...items.map(e => e.y + e.h));
  for (const e of items) {
    if (mode === 'left') e.x = left;
    else if (mode === 'right') e.x = right - e.w;
    else if (mode === 'hcenter') e.x = (left + right) / 2 - e.w / 2;
    else if (mode === 'top') e.y = top;
    else if (mode === 'bottom') e.y = bottom - e.h;
    else if (mode === 'vcenter') e.y = (top + bottom) / 2 - e.h / 2;
  }
}

function distribute(items: Draftable[], horizontal: boolean): void {
  const start = (e: Draftable) => (horizontal ? e.x : e.y);
  const size = (e: Draftable) => (horizontal ? e.w : e.h);
  const sorted = [...items].sort((a, b) => start(a) - start(b));
  const first = sorted[0];
  const last = sorted[sorted.length - 1];
  const extent = start(last) + size(last) - start(first);
  const gap = (extent - sorted.reduce((sum, e) => sum + size(e), 0)) / (sorted.length - 1);
  let position = start(first);
  for (const e of sorted) {
    if (horizontal) e.x = position; else e.y = position;
    position += size(e) + gap;
  }
}

export const selectionCommands = [
  command<{ ids: string[]; dx: number; dy: number }>('selection.move', (draft, { ids, dx, dy }, base) => {
    // A text such as "5" would be joined to the position rather than added to it.
    if (!Number.isFinite(dx) || !Number.isFinite(dy)) invalidArgs('Verschuiving moet een eindig getal zijn');
    for (const { el } of unlocked(selected(draft, base, ids))) {
      const [x, y] = [el.x + dx, el.y + dy];
      if (!Number.isFinite(x) || !Number.isFinite(y)) invalidArgs('Verschuiving moet een eindig getal zijn');
      el.x = x;
      el.y = y;
    }
  }),
  command<{ ids: string[]; mode: 'front' | 'back' | 'forward' | 'backward' }>('element.zorder', (draft, { ids, mode }, base) => {
    const chosen = new Set(idsOf(ids));
    let any = false;
    base.bands.forEach((band, i) => {
      if (!band.elements.some(e => chosen.has(e.id))) return;
      any = true;
      draft.bands[i].elements = reorder(band.elements, e => chosen.has(e.id), mode) as Draftable[];
    });
    if (!any) reject('missing-element', 'Geen van de geselecteerde elementen bestaat');
  }),
  command<{ ids: string[]; mode: AlignMode }>('selection.align', (draft, { ids, mode }, base) => {
    align(unlocked(selected(draft, base, ids)).map(item => item.el), mode);
  }),
  command<{ ids: string[]; axis: 'horizontal' | 'vertical' }>('selection.distribute', (draft, { ids, axis }, base) => {
    const index = elementIndex(base);
    const items = idsOf(ids).map(id => index.get(id)).filter((at): at is ElementAt => at !== undefined && !at.element.locked);
    if (items.length < 3) invalidArgs('Verdelen vereist minstens 3 elementen');
    distribute(items.map(at => draft.bands[at.bandIndex].elements[at.elementIndex]), axis === 'horizontal');
  }),
];
