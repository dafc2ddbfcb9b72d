import { describe, expect, test } from 'vitest';
import type { Band } from '../../model';
import { band } from './testBands';
import { nestCommands, repairCommand } from './groupActions';

const half = (id: string, type: Band['type'], level?: number): Band =>
  ({ ...band(id, 20), type, ...(level && { group: { level, by: 'x', pairId: `p${level}` } }) });

describe('group actions', () => {
  test('with levels 1 and 2, level 1 only moves in and level 2 only moves out', () => {
    const bands = [half('h1', 'group-header', 1), half('h2', 'group-header', 2), half('f2', 'group-footer', 2), half('f1', 'group-footer', 1)];
    expect(Object.keys(nestCommands(bands, bands[0]))).toEqual(['moveIn']);
    expect(nestCommands(bands, bands[1])).toEqual({
      moveOut: { name: 'group.update', args: { pairId: 'p2', patch: { level: 1 } }, label: 'history.updateGroup' },
    });
  });
  test('an unpaired header pairs with the earlier of two unpaired footers; none without a partner', () => {
    const bands = [half('h', 'group-header'), half('fa', 'group-footer'), half('fb', 'group-footer')];
    expect(repairCommand(bands, bands[0])).toEqual({ name: 'group.pair', args: { headerId: 'h', footerId: 'fa' }, label: 'history.repairGroup' });
    expect(repairCommand(bands, bands[2])?.args).toEqual({ headerId: 'h', footerId: 'fb' });
    expect(repairCommand(bands.slice(1), bands[1])).toBeUndefined();
  });
});
