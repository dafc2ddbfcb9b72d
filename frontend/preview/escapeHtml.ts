// Escaping document text for where it lands in HTML: element text, and double-quoted attribute values.

const TEXT_ENTITIES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const ATTRIBUTE_ENTITIES: Record<string, string> = { ...TEXT_ENTITIES, '"': '&quot;' };

/** `text` safe as element content: ampersand, less-than and greater-than become character references. */
export function escapeHtmlText(text: string): string {
  return text.replace(/[&<>]/g, c => TEXT_ENTITIES[c]);
}

/** `value` safe inside a double-quoted attribute: the text escapes plus the double quote. */
export function escapeHtmlAttribute(value: string): string {
  return value.replace(/[&<>"]/g, c => ATTRIBUTE_ENTITIES[c]);
}
