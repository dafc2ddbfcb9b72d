// Text escaped for XML element content and attribute values: the five predefined entities.

const ENTITIES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };
const SPECIAL = /[&<>"']/;
const SPECIAL_ALL = /[&<>"']/g;

export function xmlText(text: string): string {
  // Most cells hold nothing to escape; testing first spares them the replace.
  return SPECIAL.test(text) ? text.replace(SPECIAL_ALL, c => ENTITIES[c]) : text;
}
