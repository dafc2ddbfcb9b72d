// Master-detail relations between two datasets, keyed by a field of each. An added relation must load
// again: both datasets and both key fields exist, and its members are sound.

import type { Draft } from 'immer';
import type { Relation } from '../types';
import { command } from './command';
import { relationIndex } from './lookup';
import { reject } from './rejected';
import { checked, recordOf, relationShape } from './shapes';

export const relationCommands = [
  command<{ relation: Relation }>('relation.add', (draft, { relation }, base) => {
    const given = recordOf<Relation>(relation, 'Relatie moet een object zijn');
    const { id, parent, child, parentKey, childKey } = given;
    if (base.relations.some(r => r.id === id)) reject('duplicate-id', `Relatie-id '${id}' bestaat al`);
    const parentSet = base.datasets.find(d => d.id === parent);
    const childSet = base.datasets.find(d => d.id === child);
    if (!parentSet || !childSet) reject('missing-dataset', `Onbekende dataset in relatie ('${parent}', '${child}')`);
    if (!parentSet.fields.some(f => f.id === parentKey)) reject('unknown-field', `Onbekend parentKey '${parentKey}' in '${parent}'`);
    if (!childSet.fields.some(f => f.id === childKey)) reject('unknown-field', `Onbekend childKey '${childKey}' in '${child}'`);
    draft.relations.push(checked(relationShape, given, `Ongeldige relatie '${String(id)}'`) as Draft<Relation>);
  }),
  command<{ id: string }>('relation.remove', (draft, { id }, base) => {
    draft.relations.splice(relationIndex(base, id), 1);
  }),
];
