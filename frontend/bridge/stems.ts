// Report ids made from report names, and free names beside existing ones. Every stem made here passes the
// shell's report-name check, so a save under it is never refused for its name.

const UNSAFE_RUN = /[/\\:*?"<>|\u0000-\u001f]+/g;
const EDGE_DOTS_AND_SPACE = /^[\s.]+|[\s.]+$/g;
const RESERVED = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/i;
export const MAX_STEM_LENGTH = 120;

/** The first `max` UTF-16 units of `text`, never ending inside a surrogate pair. */
function cut(text: string, max: number): string {
  const head = text.slice(0, max);
  const last = head.charCodeAt(head.length - 1);
  return last >= 0xd800 && last <= 0xdbff ? head.slice(0, -1) : head;
}

/** A report id for `name`: unsafe characters become spaces, edges are trimmed, "report" when nothing is left. */
export function safeFileStem(name: string): string {
  // The shell refuses ".." anywhere and a dot at either end, so runs of dots fold into one and a cut
  // that ends on a dot is trimmed again.
  const cleaned = name.replace(UNSAFE_RUN, ' ').replace(/\.{2,}/g, '.').replace(EDGE_DOTS_AND_SPACE, '');
  const stem = cut(cleaned, MAX_STEM_LENGTH).replace(EDGE_DOTS_AND_SPACE, '');
  return stem === '' || RESERVED.test(stem) ? 'report' : stem;
}

/**
 * `base` when `taken` does not hold it, else the first of base + " 2", base + " 3", … that it does not
 * hold. `max` shortens the base so that base and suffix together stay within that length.
 */
export function firstFreeName(base: string, taken: ReadonlySet<string>, max = Infinity): string {
  if (!taken.has(base)) return base;
  for (let n = 2; ; n++) {
    const suffix = ` ${n}`;
    const candidate = cut(base, max - suffix.length).replace(EDGE_DOTS_AND_SPACE, '') + suffix;
    if (!taken.has(candidate)) return candidate;
  }
}

/** A free report id for `stem` among `ids`. */
export function freeStem(stem: string, ids: Iterable<string>): string {
  return firstFreeName(stem, new Set(ids), MAX_STEM_LENGTH);
}

/** The name of a new report: the localized untitled text, numbered when a listed report has it already. */
export function untitledName(untitled: string, names: Iterable<string>): string {
  return firstFreeName(untitled, new Set(names));
}
