// Ids of reports kept in browser storage: a random UUID, or "r-" with the time and a random part in
// base 36 where the page has no UUID source.

export function randomReportId(): string {
  const source = globalThis.crypto;
  if (typeof source?.randomUUID === 'function') return source.randomUUID();
  return `r-${Date.now().toString(36)}${Math.random().toString(36).slice(2, 10)}`;
}
