import { describe, expect, test } from 'vitest';
import { propFields, styleFields, withinBounds } from './kindFields';

describe('fields a kind offers', () => {
  test.each([
    ['text', ['text', 'wrap', 'canGrow'], 14],
    ['image', ['fit'], 0],
    ['barcode', ['value', 'symbology', 'showText'], 6],
    ['line', ['thickness'], 1],
    ['shape', ['shape', 'fill', 'stroke', 'strokeWidth', 'radius'], 4],
  ] as const)('%s: props %j and %i style members', (kind, props, styleCount) => {
    expect(propFields(kind).map(field => field.prop)).toEqual(props);
    expect(styleFields(kind).length).toBe(styleCount);
  });

  test('steps come from the registry; shapes offer exactly their four style members', () => {
    const step = (kind: 'line' | 'shape', prop: string) => {
      const control = propFields(kind).find(field => field.prop === prop)!.control;
      return control.type === 'number' ? control.step : undefined;
    };
    expect([step('line', 'thickness'), step('shape', 'strokeWidth'), step('shape', 'radius')]).toEqual([0.5, 0.5, 1]);
    expect(styleFields('shape').map(field => field.member)).toEqual(['background', 'borderColor', 'borderWidth', 'borderRadius']);
  });
});

test.each([
  [0, { above: 0 }, false], [0.5, { above: 0 }, true], [0, { min: 0 }, true], [-1, { min: 0 }, false], [-1, {}, true],
])('%f within %j: %s', (value, bounds, ok) => expect(withinBounds(value, bounds)).toBe(ok));
