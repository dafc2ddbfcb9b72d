// Group bands come in pairs around the detail band: a header before it and a footer after it that share
// a pairId, a level and a group key. Adding or pairing makes the new group the innermost one.

import type { Draft } from 'immer';
import { createBand } from '../bands';
import { newId } from '../ids';
import type { Band, Group, GroupSort, ReportDocument } from '../types';
import { command } from './command';
import { isBlank } from './merge';
import { invalidArgs, reject } from './rejected';
import { patchOf } from './shapes';

function detailIndex(doc: ReportDocument): number {
  const i = doc.bands.findIndex(b => b.type === 'detail');
  return i >= 0 ? i : reject('missing-band', 'Geen detail-band in dit rapport');
}

/** The group key of a new group: the first field of the detail band's dataset, else "1". */
function defaultGroupBy(doc: ReportDocument): string {
  const detail = doc.bands.find(b => b.type === 'detail');
  const dataset = doc.datasets.find(d => d.id === detail?.dataset) ?? doc.datasets[0];
  return dataset?.fields[0]?.id ?? '1';
}

const nextLevel = (doc: ReportDocument) => Math.max(0, ...doc.bands.map(b => b.group?.level ?? 0)) + 1;

/** The bands without the two given ones, with the two placed directly around the detail band. */
function aroundDetail(bands: Band[], header: Band, footer: Band): Band[] {
  const rest = bands.filter(b => b.id !== header.id && b.id !== footer.id);
  const detail = rest.findIndex(b => b.type === 'detail');
  return [...rest.slice(0, detail), header, rest[detail], footer, ...rest.slice(detail + 1)];
}

function groupBy(by: unknown): string {
  if (isBlank(by)) invalidArgs('Group-by mag niet leeg zijn');
  return (by as string).trim();
}

const SORTS: readonly unknown[] = ['none', 'asc', 'desc'];

function groupSort(sort: unknown): GroupSort {
  if (!SORTS.includes(sort)) invalidArgs(`Onbekende groepsortering '${String(sort)}'`);
  return sort as GroupSort;
}

const pairBands = (doc: ReportDocument, pairId: string) =>
  doc.bands.map((band, index) => ({ band, index })).filter(({ band }) => band.group?.pairId === pairId);

export const groupCommands = [
  command<{ by?: string; sort?: GroupSort }>('group.add', (draft, args, base) => {
    detailIndex(base);
    const by = args?.by !== undefined ? groupBy(args.by) : defaultGroupBy(base);
    const group: Group = { level: nextLevel(base), by, pairId: newId('band') };
    if (args?.sort !== undefined) group.sort = groupSort(args.sort);
    const header = { ...createBand('group-header', 40), group };
    const footer = { ...createBand('group-footer', 40), group: { ...group } };
    draft.bands = aroundDetail(base.bands, header, footer) as Draft<Band>[];
  }),

  command<{ pairId: string; patch: { by?: string; level?: number; sort?: GroupSort } }>('group.update', (draft, args, base) => {
    const { pairId } = args;
    const patch = patchOf<{ by?: string; level?: number; sort?: GroupSort }>(args.patch);
    const pair = pairBands(base, pairId);
    if (pair.length !== 2 || pair[0].band.group!.level !== pair[1].band.group!.level) {
      reject('missing-band', `Onbekende of onvolledige groep '${pairId}'`);
    }
    if (patch.by !== undefined) {
      const by = groupBy(patch.by);
      for (const { index } of pair) draft.bands[index].group!.by = by;
    }
    if (patch.sort !== undefined) {
      const sort = groupSort(patch.sort);
      for (const { index } of pair) draft.bands[index].group!.sort = sort;
    }
    const old = pair[0].band.group!.level;
    if (patch.level === undefined || patch.level === old) return;
    if (Math.abs(patch.level - old) !== 1) invalidArgs(`Level mag alléén één stap verschuiven (${old} → ${patch.level})`);
    const others = base.bands.map((band, index) => ({ band, index }))
      .filter(({ band }) => band.group && band.group.pairId !== pairId && band.group.level === patch.level);
    if (others.length !== 2) reject('missing-band', `Geen compleet paar op doelniveau ${patch.level}`);
    for (const { index } of others) draft.bands[index].group!.level = old;
    for (const { index } of pair) draft.bands[index].group!.level = patch.level;
  }),

  command<{ headerId: string; footerId: string }>('group.pair', (draft, { headerId, footerId }, base) => {
    detailIndex(base);
    const header = base.bands.find(b => b.id === headerId);
    const footer = base.bands.find(b => b.id === footerId);
    if (header?.type !== 'group-header' || header.group || footer?.type !== 'group-footer' || footer.group) {
      invalidArgs('group.pair verwacht een orphan group-header én -footer (zonder group-blok)');
    }
    const group: Group = { level: nextLevel(base), by: defaultGroupBy(base), pairId: newId('band') };
    draft.bands = aroundDetail(base.bands, { ...header!, group }, { ...footer!, group: { ...group } }) as Draft<Band>[];
  }),
];
