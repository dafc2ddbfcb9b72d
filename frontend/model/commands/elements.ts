// Adding, changing and removing elements. A patch merges element members, replaces the conditions after
// checking them and merges props only when the result is valid for the element's kind; the element that
// results must load again: its id and kind stay, its members keep their types, its references hold.

import type { Draft } from 'immer';
import * as v from 'valibot';
import { conditionSchema, propsSchemas } from '../schema';
import type { ReportDocument, ReportElement } from '../types';
import { command } from './command';
import { bandIndex, elementIndex, findElement, type ElementAt } from './lookup';
import { merged, mergeInto } from './merge';
import { checkElementReferences } from './references';
import { invalidArgs, reject } from './rejected';
import { checked, elementShape, isRecord, patchOf, recordOf } from './shapes';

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
  const checkedList = v.safeParse(v.array(conditionSchema), conditions);
  return checkedList.success ? checkedList.output : invalidArgs('Ongeldige conditie-regel (when mag niet leeg zijn)');
}

function checkedProps(element: ReportElement, patch: unknown): ReportElement['props'] {
  const result = isRecord(patch) ? v.safeParse(propsSchemas[element.kind], { ...element.props, ...patch }) : undefined;
  return result?.success ? result.output : invalidArgs(`Ongeldige props voor ${element.kind}-element '${element.id}'`);
}

/**
 * Applies one element patch to the draft; refuses the whole command when a part of it is invalid.
 * `latest` holds the elements as earlier patches of the same command left them.
 */
function applyElementPatch(draft: Draft<ReportDocument>, base: ReportDocument, index: Map<string, ElementAt>,
  latest: Map<string, ReportElement>, update: ElementUpdate): void {
  const { elementId, patch: given } = (update ?? {}) as Partial<ElementUpdate>;
  const at = findElement(index, elementId as string);
  const { conditions, props, ...members } = patchOf<ElementPatch>(given);
  const before = latest.get(at.element.id) ?? at.element;
  // Ids and kinds never change: other parts of the document and the designer's selection hold them.
  if ('id' in members && members.id !== before.id) invalidArgs('Element-id is onveranderlijk');
  if ('kind' in members && (members as { kind?: unknown }).kind !== before.kind) invalidArgs('Element-kind is onveranderlijk');
  const nextProps = props === undefined ? undefined : checkedProps(before, props);
  const nextConditions = conditions === undefined ? undefined : checkedConditions(conditions);
  const after = merged(before, members) as ReportElement;
  if (nextProps) after.props = nextProps;
  if (nextConditions) after.conditions = nextConditions;
  checked(elementShape, after, `Ongeldig element '${before.id}'`);
  checkElementReferences(base, base.bands[at.bandIndex], after);
  latest.set(before.id, after);

  const target = draft.bands[at.bandIndex].elements[at.elementIndex];
  if (nextConditions) target.conditions = nextConditions as Draft<ReportElement['conditions']>;
  mergeInto(target, members);
  if (nextProps) target.props = nextProps as Draft<ReportElement['props']>;
}

export const elementCommands = [
  command<{ bandId: string; element: ReportElement; index?: number }>('element.add', (draft, { bandId, element, index }, base) => {
    const i = bandIndex(base, bandId);
    const given = recordOf<ReportElement>(element, 'Element moet een object zijn');
    // Element ids are unique in the whole document: a repeat elsewhere would make it fail to load again.
    if (elementIndex(base).has(given.id)) reject('duplicate-id', `Element-id '${given.id}' bestaat al`);
    const added = checked(elementShape, given, `Ongeldig element '${String(given.id)}'`) as ReportElement;
    const needsPlaceholder = added.kind === 'image' && !base.assets.some(a => a.id === 'placeholder');
    const assets = needsPlaceholder ? [...base.assets, PLACEHOLDER_ASSET] : base.assets;
    checkElementReferences({ ...base, assets }, base.bands[i], added);
    if (needsPlaceholder) draft.assets.push({ ...PLACEHOLDER_ASSET });
    const elements = draft.bands[i].elements;
    elements.splice(index ?? elements.length, 0, added as Draft<ReportElement>);
  }),
  command<ElementUpdate>('element.update', (draft, update, base) =>
    applyElementPatch(draft, base, elementIndex(base), new Map(), update)),
  command<{ elementId: string }>('element.remove', (draft, { elementId }, base) => {
    const at = findElement(elementIndex(base), elementId);
    draft.bands[at.bandIndex].elements.splice(at.elementIndex, 1);
  }),
  command<{ updates: ElementUpdate[] }>('elements.update', (draft, { updates }, base) => {
    if (!Array.isArray(updates) || updates.length === 0) invalidArgs('Updates moet een niet-lege lijst zijn');
    const index = elementIndex(base);
    const latest = new Map<string, ReportElement>();
    for (const update of updates) applyElementPatch(draft, base, index, latest, update);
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
