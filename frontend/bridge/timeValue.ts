// Times the shell reports as text, turned into the millisecond versions the library compares.

/** The time value of an ISO timestamp in milliseconds; 0 when it does not parse. */
export function timeValue(iso: string): number {
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? ms : 0;
}
