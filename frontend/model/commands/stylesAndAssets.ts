// Named styles, assets and the report's meta data. What is added or patched must load again: sound
// members, ids that never change, and a meta name that is not blank.

import type { Draft } from 'immer';
import type { Asset, Meta, NamedStyle } from '../types';
import { command } from './command';
import { styleIndex } from './lookup';
import { isBlank, merged, mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';
import { assetShape, checked, metaShape, namedStyleShape, patchOf, recordOf } from './shapes';

export const styleCommands = [
  command<{ style: NamedStyle }>('style.add', (draft, { style }, base) => {
    const given = recordOf<NamedStyle>(style, 'Stijl moet een object zijn');
    if (base.styles.some(s => s.id === given.id)) reject('duplicate-id', `Stijl-id '${given.id}' bestaat al`);
    draft.styles.push(checked(namedStyleShape, given, `Ongeldige stijl '${String(given.id)}'`) as Draft<NamedStyle>);
  }),
  command<{ styleId: string; patch: Partial<NamedStyle> }>('style.update', (draft, { styleId, patch }, base) => {
    const i = styleIndex(base, styleId);
    const given = patchOf<Partial<NamedStyle>>(patch);
    if ('id' in given && given.id !== styleId) invalidArgs('Stijl-id is onveranderlijk');
    checked(namedStyleShape, merged(base.styles[i], given), `Ongeldige stijl '${styleId}'`);
    mergeInto(draft.styles[i], given);
  }),
  command<{ styleId: string }>('style.remove', (draft, { styleId }, base) => {
    const i = styleIndex(base, styleId);
    const inUse = base.bands.some(b => b.style === styleId || b.elements.some(e => e.style === styleId));
    if (inUse) reject('style-in-use', `Stijl '${styleId}' is in gebruik`);
    draft.styles.splice(i, 1);
  }),
];

export const assetCommands = [
  command<{ asset: Asset }>('asset.add', (draft, { asset }, base) => {
    const given = recordOf<Asset>(asset, 'Asset moet een object zijn');
    if (base.assets.some(a => a.id === given.id)) reject('duplicate-id', `Asset-id '${given.id}' bestaat al`);
    draft.assets.push(checked(assetShape, given, `Ongeldige asset '${String(given.id)}'`));
  }),
];

export const metaCommands = [
  command<Partial<Meta>>('meta.update', (draft, args, base) => {
    const members = patchOf<Partial<Meta>>(args);
    if ('name' in members && isBlank(members.name)) invalidArgs('Naam mag niet leeg zijn');
    checked(metaShape, merged(base.meta, members), 'Ongeldige rapportgegevens');
    mergeInto(draft.meta, members);
  }),
];
