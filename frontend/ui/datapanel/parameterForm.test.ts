import { describe, expect, test } from 'vitest';
import type { Parameter } from '../../model';
import { formOfParameter, parameterOfForm, parameterPatch } from './parameterForm';

const form = (over: Partial<ReturnType<typeof formOfParameter>>) => ({ ...formOfParameter(undefined), name: 'klant', ...over });

describe('parameter form', () => {
  test.each([
    [{ type: 'number', defaultText: '12.5' }, 12.5],
    [{ type: 'boolean', defaultText: 'true' }, true],
    [{ type: 'date', defaultText: '2025-01-10' }, '2025-01-10'],
    [{ type: 'string', defaultText: '' }, undefined],
  ] as const)('%o gives the default %s', (over, want) => {
    const made = parameterOfForm(form(over), 'p-1');
    expect(made.ok && made.value.defaultValue).toBe(want);
  });

  test('a number default that is no number is refused', () => {
    const made = parameterOfForm(form({ type: 'number', defaultText: 'twelve' }), 'p-1');
    expect(!made.ok && made.error.code).toBe('invalid-args');
  });

  test('the patch clears a removed label and default and keeps unchanged members out', () => {
    const before: Parameter = { id: 'p-1', name: 'klant', label: 'Klant', type: 'string', defaultValue: 'x', required: true };
    const after = parameterOfForm({ ...formOfParameter(before), label: ' ', defaultText: '' }, 'p-1');
    const patch = after.ok ? parameterPatch(before, after.value) : undefined;
    expect(patch).toEqual({ label: undefined, defaultValue: undefined });
    expect(Object.keys(patch!)).toEqual(['label', 'defaultValue']);
  });
});
