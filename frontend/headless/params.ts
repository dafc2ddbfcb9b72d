// Parameter values from text (the command line's NAME=VALUE): each converted by its parameter's declared
// type with the import's own reading of numbers, booleans and dates; parameters not given keep their
// defaults. A name the report does not declare, or a value of the wrong kind, fails naming it.

import { columnType } from '../data/inferTypes';
import { fail, ok, type ErrorInfo, type Parameter, type ReportDocument, type Result, type Scalar } from '../model';
import { readEntry, renderParameters } from '../preview/parameterValues';

/** The value of `entry` for `parameter`, or undefined when it does not convert; "" is no value. */
export function convertParameter(parameter: Parameter, entry: string): Scalar | undefined {
  if (entry === '') return null;
  const kind = columnType(1, () => entry.trim());
  if (parameter.type === 'boolean') return kind === 'boolean' ? entry.trim() === 'true' : undefined;
  if (parameter.type === 'date') return kind === 'date' ? entry.trim() : undefined;
  if (parameter.type === 'number') return readEntry(parameter, entry) ?? undefined;
  return entry;
}

/** Every parameter's value: the given ones converted, the rest their defaults. */
export function parameterValues(doc: ReportDocument, given: readonly (readonly [string, string])[]): Result<Record<string, Scalar>, ErrorInfo> {
  const values = new Map<string, Scalar>();
  for (const [name, entry] of given) {
    const parameter = doc.parameters.find(p => p.name === name);
    if (!parameter) return fail({ code: 'missing-parameter', message: name });
    const value = convertParameter(parameter, entry);
    if (value === undefined) return fail({ code: 'invalid-args', message: `${name} = '${entry}' (${parameter.type})` });
    values.set(name, value);
  }
  return ok(renderParameters(doc.parameters, name => values.get(name)));
}

/**
 * The values `params` give the declared parameters, over their defaults; others are dropped. A job's
 * values are taken this way, and so are the values a render is given (absent ones keep their defaults).
 */
export function declaredParameterValues(doc: ReportDocument, params: Readonly<Record<string, Scalar>>): Record<string, Scalar> {
  return renderParameters(doc.parameters, name => (Object.hasOwn(params, name) ? params[name] : undefined));
}
