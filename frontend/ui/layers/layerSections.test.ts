import { describe, expect, test } from 'vitest';
import type { ReportElement } from '../../model';
import { band, box } from '../canvas/testBands';
import { layerSections } from './layerSections';

const named = (id: string, name?: string, kind = 'shape'): ReportElement => ({ ...box(id, 0, 0, 5, 5), name, kind } as ReportElement);
const bands = [
  band('a', 50, [named('e1', 'Logo', 'image'), named('e2', 'Title', 'text'), named('e3')]),
  band('b', 20),
  band('c', 20, [named('e4', 'Total', 'text')]),
];
const listed = (mode: 'band' | 'document', active: string | undefined, query = '') =>
  layerSections(bands, mode, active, query).map(s => `${s.band.id}:${s.elements.map(e => e.id).join(',')}`);

describe('layers', () => {
  test.each([
    ['band', 'a', '', ['a:e3,e2,e1']], // front-most first
    ['band', 'b', '', ['b:']], // the active band is listed even when empty
    ['band', undefined, '', ['a:e3,e2,e1']], // no active band: the first band
    ['band', 'gone', '', ['a:e3,e2,e1']],
    ['document', 'a', '', ['a:e3,e2,e1', 'c:e4']], // bands without elements are left out
    ['document', undefined, ' tOt ', ['c:e4']], // by name, ignoring case and spaces
    ['document', undefined, 'vorm', ['a:e3']], // an unnamed element by its kind's name
    ['document', undefined, 'e1', ['a:e1']], // by id
    ['document', undefined, 'nothing', []],
    ['band', 'c', 'logo', ['c:']],
  ] as const)('%s mode, active %s, search %j', (mode, active, query, want) => expect(listed(mode, active, query)).toEqual(want));
});

test('an unnamed element is found by what it shows', () => {
  const shown = { ...box('t1', 0, 0, 5, 5), kind: 'text', props: { text: '{customer}', wrap: false, canGrow: false } } as ReportElement;
  expect(layerSections([band('d', 20, [shown])], 'document', undefined, 'CUSTOMER').map(s => s.elements.map(e => e.id))).toEqual([['t1']]);
});
