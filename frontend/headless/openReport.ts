// Opening a report as the designer does: a container is read (limits, doc.json, assets), a bare
// doc.json text parsed; both are migrated and validated. The first non-blank character tells them
// apart, so anything that is not JSON text is judged as a container and gets the container's message.

import { cvnError, fail, ok, parseDocument, readContainer, type ErrorInfo, type ReportDocument, type Result } from '../model';

const isBlank = (byte: number) => byte === 0x20 || byte === 0x09 || byte === 0x0a || byte === 0x0d;

function firstCharacter(bytes: Uint8Array): number {
  let i = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  while (i < bytes.length && isBlank(bytes[i])) i++;
  return bytes[i] ?? -1;
}

/** The document of a doc.json text, or the designer's failure. */
export function parseDocJsonText(text: string): Result<ReportDocument, ErrorInfo> {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return fail(cvnError('bad-json', `doc.json is geen geldige JSON: ${(error as Error).message}`));
  }
  return parseDocument(value);
}

/** The migrated, validated document of container bytes or of a doc.json text. */
export function openReport(bytes: Uint8Array): Result<ReportDocument, ErrorInfo> {
  if (firstCharacter(bytes) === 0x7b /* { */) return parseDocJsonText(new TextDecoder('utf-8').decode(bytes));
  const content = readContainer(bytes);
  return content.ok ? ok(content.value.document) : content;
}
