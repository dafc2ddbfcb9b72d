// New ids for things the front end creates: a prefix, a hyphen and eight characters taken from a random
// UUID, or from the time and random base-36 digits where no UUID source exists.

export type IdPrefix = 'band' | 'ds' | 'p' | 'fx' | 'rel' | 'a' | 'text' | 'image' | 'barcode' | 'line' | 'shape' | 'chart';

function randomUuid(): string | undefined {
  const source = globalThis.crypto;
  return typeof source?.randomUUID === 'function' ? source.randomUUID() : undefined;
}

function timeAndRandom(): string {
  let random = '';
  for (let i = 0; i < 6; i++) random += Math.floor(Math.random() * 36).toString(36);
  return Date.now().toString(36) + random;
}

/** A fresh id such as "band-1f3a9c02". */
export function newId(prefix: IdPrefix): string {
  return `${prefix}-${(randomUuid() ?? timeAndRandom()).slice(0, 8)}`;
}

/** The id of a dataset added from a REST source: "rest-" and a whole UUID. */
export function newRestDatasetId(): string {
  return `rest-${randomUuid() ?? timeAndRandom()}`;
}
