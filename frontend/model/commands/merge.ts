// Merging a patch onto a record: given members replace, members given as undefined are removed, so
// that a patch can clear an optional member and an unchanged value stays unchanged.

export function mergeInto<T extends object>(target: T, patch: object): void {
  const record = target as Record<string, unknown>;
  for (const [key, value] of Object.entries(patch)) {
    if (value === undefined) delete record[key];
    else if (record[key] !== value) record[key] = value;
  }
}

/** The record as `mergeInto` would leave it, as a new object: what a patch is checked on before it lands. */
export function merged<T extends object>(record: T, patch: object): T {
  const result = { ...record };
  mergeInto(result, patch);
  return result;
}

export const isBlank = (text: unknown): boolean => typeof text !== 'string' || text.trim() === '';
