// The parse cache, the engine's only global state: parsed bare expressions (failures
// too) and parsed templates, each table keyed by the exact source text and shared by all
// evaluations. A table that holds more than PARSE_CACHE_LIMIT entries is emptied before the next
// entry is added.

/** The cache is emptied before an entry is added when it holds more than this many entries. */
export const PARSE_CACHE_LIMIT = 2000;

const tables: Map<string, unknown>[] = [];

/** A new table of the parse cache. */
export function cacheTable<T>(): Map<string, T> {
  const table = new Map<string, T>();
  tables.push(table as Map<string, unknown>);
  return table;
}

/** The entry of `key`, made by `make` and remembered when it is not there yet. */
export function remembered<T>(table: Map<string, T>, key: string, make: (key: string) => T): T {
  const hit = table.get(key);
  if (hit !== undefined) return hit;
  const value = make(key);
  if (table.size > PARSE_CACHE_LIMIT) table.clear();
  table.set(key, value);
  return value;
}

/** Empties the shared parse cache (both tables). */
export function clearParseCache(): void {
  for (const table of tables) table.clear();
}
