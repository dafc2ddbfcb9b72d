// How the report picker describes a stored report: its name, when it was last changed (in the interface
// language) and its size in KiB or MiB.

import type { ReportItem } from '../../bridge/types';

const MIB = 1048576;

/** The size as the picker shows it: MiB with one decimal from 1 MiB up, else whole KiB, at least 1. */
export function sizeText(bytes: number): string {
  if (bytes >= MIB) return `${(bytes / MIB).toFixed(1)} MiB`;
  return `${Math.max(1, Math.round(bytes / 1024))} KiB`;
}

/** "name · time · size", the time with medium date and short time; a time that does not parse is shown as sent. */
export function reportLine(item: ReportItem, locale: string): string {
  const time = new Date(item.modifiedAt);
  const when = Number.isNaN(time.getTime())
    ? item.modifiedAt
    : new Intl.DateTimeFormat(locale, { dateStyle: 'medium', timeStyle: 'short' }).format(time);
  return `${item.name} · ${when} · ${sizeText(item.sizeBytes)}`;
}
