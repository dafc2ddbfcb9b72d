import { describe, expect, test } from 'vitest';
import { railLeftCollapsed, railLeftWidth, railRightCollapsed, railRightWidth } from '../../bridge/prefs';
import { restoreRails, rememberRails } from './railState';

const storageOf = (entries: Record<string, string>) => {
  const map = new Map(Object.entries(entries));
  return { map, getItem: (key: string) => map.get(key) ?? null, setItem: (key: string, value: string) => { map.set(key, value); } };
};

describe('side panels for the tab', () => {
  test.each([
    ['nothing stored', {}, [224, 256, false, false]],
    ['stored values', { 'cvn-rail-left-width': '300', 'cvn-rail-right-width': '400', 'cvn-rail-left-collapsed': 'true' }, [300, 400, true, false]],
    ['out of range', { 'cvn-rail-left-width': '10', 'cvn-rail-right-width': '1000.4' }, [180, 450, false, false]],
    ['not numbers', { 'cvn-rail-left-width': 'wide', 'cvn-rail-right-width': '' }, [224, 256, false, false]],
  ])('restores %s', (_, entries, want) => {
    restoreRails(storageOf(entries));
    expect([railLeftWidth.value, railRightWidth.value, railLeftCollapsed.value, railRightCollapsed.value]).toEqual(want);
  });

  test('remembers every change until stopped, and survives storage that refuses', () => {
    const storage = storageOf({});
    const stop = rememberRails(storage);
    railLeftWidth.value = 333;
    railRightCollapsed.value = true;
    expect(storage.map.get('cvn-rail-left-width')).toBe('333');
    expect(storage.map.get('cvn-rail-right-collapsed')).toBe('true');
    stop();
    railLeftWidth.value = 250;
    expect(storage.map.get('cvn-rail-left-width')).toBe('333');
    const stopRefusing = rememberRails({ getItem: () => null, setItem: () => { throw new Error('full'); } });
    expect(() => { railLeftWidth.value = 260; }).not.toThrow();
    stopRefusing();
  });
});
