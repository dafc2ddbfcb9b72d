// Text escaped for XML element content and attribute values: the five predefined entities. Characters
// XML 1.0 cannot hold at all (C0 controls other than tab, line feed and carriage return, U+FFFE and
// U+FFFF) are left out, because one of them makes the whole workbook unreadable.

const ENTITIES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };
const SPECIAL = /[&<>"'\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]/;
const SPECIAL_ALL = /[&<>"'\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]/g;

export function xmlText(text: string): string {
  // Most cells hold nothing to escape; testing first spares them the replace.
  return SPECIAL.test(text) ? text.replace(SPECIAL_ALL, c => ENTITIES[c] ?? '') : text;
}
