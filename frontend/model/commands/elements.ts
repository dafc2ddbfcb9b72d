// Adding, changing and removing elements. A patch merges element members as given, replaces the
// conditions after checking them, and merges props only when the result is valid for the element's kind.

import type { Draft } from 'immer';
import * as v from 'valibot';
import { conditionSchema, propsSchemas } from '../schema';
import type { ReportDocument, ReportElement } from '../types';
import { command } from './command';
import { bandIndex, elementIndex, findElement, type ElementAt } from './lookup';
import { mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';

export interface ElementPatch extends Partial<Omit<ReportElement, 'props' | 'kind'>> {
  props?: Record<string, unknown>;
}

export interface ElementUpdate {
  elementId: string;
  patch: ElementPatch;
}

const PLACEHOLDER_ASSET = { id: 'placeholder', mime: 'image/png', name: 'placeholder' };

function checkedConditions(conditions: unknown): ReportElement['conditions'] {
  if (!Array.isArray(conditions)) invalidArgs('Conditions moet een lijst van regels zijn');
  const checked = v.safeParse(v.array(conditionSchema), conditions);
  return checked.success ? checked.output : invalidArgs('Ongeldige conditie-regel (when mag niet leeg zijn)');
}

function checkedProps(element: ReportElement, patch: Record<string, unknown>): ReportElement['props'] {
  const checked = v.safeParse(propsSchemas[element.kind], { ...element.props, ...patch });
  return checked.success ? checked.output : invalidArgs(`Ongeldige props voor ${element.kind}-element '${element.id}'`);
}

/** Applies one element patch to the draft; refuses the whole command when a part of it is invalid. */
function applyElementPatch(draft: Draft<ReportDocument>, index: Map<string, ElementAt>, { elementId, patch }: ElementUpdate): void {
  const at = findElement(index, elementId);
  const { conditions, props, ...members } = patch;
  const target = draft.bands[at.bandIndex].elements[at.elementIndex];
  // The props are checked against the element as it stands in the draft, so a batch sees earlier patches.
  const nextProps = props === undefined ? undefined : checkedProps(target as unknown as ReportElement, props);
  if (conditions !== undefined) target.conditions = checkedConditions(conditions);
  mergeInto(target, members);
  if (nextProps) target.props = nextProps as Draft<ReportElement['props']>;
}

export const elementCommands = [
  command<{ bandId: string; element: ReportElement; index?: number }>('element.add', (draft, { bandId, element, index }, base) => {
    const i = bandIndex(base, bandId);
    // Element ids are unique in the whole document: a repeat elsewhere would make it fail to load again.
    if (elementIndex(base).has(element.id)) reject('duplicate-id', `Element-id '${element.id}' bestaat al`);
    if (element.kind === 'image' && !base.assets.some(a => a.id === 'placeholder')) draft.assets.push({ ...PLACEHOLDER_ASSET });
    const elements = draft.bands[i].elements;
    elements.splice(index ?? elements.length, 0, element as Draft<ReportElement>);
  }),
  command<ElementUpdate>('element.update', (draft, update, base) => applyElementPatch(draft, elementIndex(base), update)),
  command<{ elementId: string }>('element.remove', (draft, { elementId }, base) => {
    const at = findElement(elementIndex(base), elementId);
    draft.bands[at.bandIndex].elements.splice(at.elementIndex, 1);
  }),
  command<{ updates: ElementUpdate[] }>('elements.update', (draft, { updates }, base) => {
    if (!Array.isArray(updates) || updates.length === 0) invalidArgs('Updates moet een niet-lege lijst zijn');
    const index = elementIndex(base);
    for (const update of updates) applyElementPatch(draft, index, update);
  }),
  command<{ ids: string[] }>('elements.remove', (draft, { ids }, base) => {
    if (!Array.isArray(ids) || ids.length === 0) invalidArgs('Ids moet een niet-lege lijst zijn');
    const index = elementIndex(base);
    const doomed = new Set(ids.map(id => findElement(index, id).element.id));
    base.bands.forEach((band, i) => {
      if (band.elements.some(e => doomed.has(e.id))) {
        draft.bands[i].elements = band.elements.filter(e => !doomed.has(e.id)) as Draft<ReportElement>[];
      }
    });
  }),
];
