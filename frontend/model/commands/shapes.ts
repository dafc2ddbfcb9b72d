// The shapes commands hold what they insert or patch to: the pieces of the load schema for one part of
// the document. A value that passes here is stored as the loader would read it back (defaults filled,
// unknown members dropped); one that does not is refused with the first issue's path and reason.

import * as v from 'valibot';
import { documentSchema, structuralReason } from '../schema';
import { invalidArgs } from './rejected';

const parts = documentSchema.entries;
export const bandShape = parts.bands.item;
export const elementShape = bandShape.entries.elements.item;
export const datasetShape = parts.datasets.item;
export const rowShape = datasetShape.entries.rows.item;
export const parameterShape = parts.parameters.item;
export const relationShape = parts.relations.item;
export const formulaShape = parts.expressions.wrapped.item;
export const namedStyleShape = parts.styles.item;
export const assetShape = parts.assets.item;
export const pageShape = parts.page;
export const metaShape = parts.meta;

/**
 * The value as the schema reads it, or a refusal "<what> (<path>: <reason>)"; `at` is put before the
 * path when the value is one item of a larger list.
 */
export function checked<S extends v.GenericSchema>(schema: S, value: unknown, what: string, at: (string | number)[] = []): v.InferOutput<S> {
  const result = v.safeParse(schema, value, { abortEarly: true, message: structuralReason });
  if (result.success) return result.output;
  const issue = result.issues[0];
  const path = [...at, ...(issue.path?.map(item => String(item.key)) ?? [])];
  return invalidArgs(`${what} (${path.length > 0 ? path.join('.') : '?'}: ${issue.message || 'onbekend'})`);
}

export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The argument as an object, or a refusal with `message` before any member of it is read. */
export function recordOf<T extends object>(value: unknown, message: string): T {
  return isRecord(value) ? (value as T) : invalidArgs(message);
}

/** A patch is an object of members; anything else is refused before it is read. */
export const patchOf = <T extends object>(patch: unknown): T => recordOf<T>(patch, 'Patch moet een object zijn');

/** A list of ids; anything else is refused before it is read. */
export function idsOf(ids: unknown): string[] {
  return Array.isArray(ids) ? ids : invalidArgs('Ids moet een lijst zijn');
}
