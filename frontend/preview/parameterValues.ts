// The parameter rules of a preview: when the parameter dialog must ask first, which values a render
// uses, what each dialog entry starts from, and how an entry is read back.

import type { Parameter, Scalar } from '../model';

/** A remembered value by parameter name, or undefined when there is none. */
export type RememberedValue = (name: string) => Scalar | undefined;

/** What the dialog holds for one parameter: a check box state for a boolean, else the entry text. */
export type ParameterEntry = boolean | string;

const hasValue = (value: Scalar | undefined): boolean => value !== undefined && value !== null;

/** True when a required parameter has neither a default nor a remembered value. */
export function needsParameterDialog(parameters: readonly Parameter[], remembered: RememberedValue): boolean {
  return parameters.some(p => p.required && !hasValue(p.defaultValue) && !hasValue(remembered(p.name)));
}

/** The values a render uses: the defaults with the remembered values laid over them, by name. */
export function renderParameters(parameters: readonly Parameter[], remembered: RememberedValue): Record<string, Scalar> {
  const values: Record<string, Scalar> = {};
  for (const p of parameters) values[p.name] = startValue(p, remembered);
  return values;
}

/** The value a parameter starts from: the remembered one, else its default, else null. */
export function startValue(parameter: Parameter, remembered: RememberedValue): Scalar {
  const value = remembered(parameter.name);
  return value !== undefined ? value : parameter.defaultValue ?? null;
}

/** The dialog's first entry for a parameter. */
export function startEntry(parameter: Parameter, remembered: RememberedValue): ParameterEntry {
  const value = startValue(parameter, remembered);
  if (parameter.type === 'boolean') return value === true;
  return value === null ? '' : String(value);
}

/** The value an applied entry gives its parameter. */
export function readEntry(parameter: Parameter, entry: ParameterEntry): Scalar {
  if (parameter.type === 'boolean') return entry === true;
  const text = typeof entry === 'string' ? entry : String(entry);
  if (text === '') return null;
  if (parameter.type !== 'number') return text;
  // Number() would read a blank entry as 0.
  const number = text.trim() === '' ? NaN : Number(text);
  return Number.isFinite(number) ? number : null;
}
