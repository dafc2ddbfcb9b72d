// Named styles, assets and the report's meta data.

import type { Draft } from 'immer';
import type { Asset, Meta, NamedStyle } from '../types';
import { command } from './command';
import { styleIndex } from './lookup';
import { isBlank, mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';

export const styleCommands = [
  command<{ style: NamedStyle }>('style.add', (draft, { style }, base) => {
    if (base.styles.some(s => s.id === style.id)) reject('duplicate-id', `Stijl-id '${style.id}' bestaat al`);
    draft.styles.push(style as Draft<NamedStyle>);
  }),
  command<{ styleId: string; patch: Partial<NamedStyle> }>('style.update', (draft, { styleId, patch }, base) => {
    const i = styleIndex(base, styleId);
    if ('id' in patch && patch.id !== styleId) invalidArgs('Stijl-id is onveranderlijk');
    mergeInto(draft.styles[i], patch);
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
    if (base.assets.some(a => a.id === asset.id)) reject('duplicate-id', `Asset-id '${asset.id}' bestaat al`);
    draft.assets.push(asset);
  }),
];

export const metaCommands = [
  command<Partial<Meta>>('meta.update', (draft, members) => {
    if ('name' in members && isBlank(members.name)) invalidArgs('Naam mag niet leeg zijn');
    mergeInto(draft.meta, members);
  }),
];
