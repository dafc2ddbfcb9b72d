// A REST row as flat members: a nested object's members become "outer.inner" (to any depth), an array
// becomes its JSON text, other values stay. Kept in a Map, so no member name can reach a prototype.

import type { Scalar } from '../model';

type JsonObject = Record<string, unknown>;

export const isJsonObject = (value: unknown): value is JsonObject =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function flattenInto(members: Map<string, Scalar>, prefix: string, object: JsonObject): void {
  for (const [key, value] of Object.entries(object)) {
    const name = prefix === '' ? key : `${prefix}.${key}`;
    if (isJsonObject(value)) flattenInto(members, name, value);
    else members.set(name, Array.isArray(value) ? JSON.stringify(value) : (value as Scalar));
  }
}

export function flattenRow(object: JsonObject): Map<string, Scalar> {
  const members = new Map<string, Scalar>();
  flattenInto(members, '', object);
  return members;
}
