import { expect, test } from 'vitest';
import { evaluate } from './evaluate';

const shown = (src: string, reportLocale?: string) => {
  const value = evaluate(src, reportLocale ? { reportLocale } : {});
  return value !== null && typeof value === 'object' ? value.text : value;
};

test.each([
  ["formatDate('2025-01-10', 'EEEE d MMMM yyyy', 'nl-NL')", undefined, 'vrijdag d januari 2025'],
  ["formatDate('2025-03-02', 'EEE dd MMM yyyy', 'nl-NL')", undefined, 'zo 02 mrt 2025'],
  ["formatDate('2025-08-15T09:30', 'EEEE dd MMMM yyyy HH:mm', 'fr-FR')", undefined, 'vendredi 15 août 2025 09:30'],
  ["formatDate('2024-02-29', 'EEE, dd MMM yyyy', 'en-GB')", undefined, 'Thu, 29 Feb 2024'],
  // Names are never read as pattern letters again: "mm" inside a name stays.
  ["formatDate('2025-11-05', 'MMMM', 'en-GB')", undefined, 'November'],
  ["formatDate('2025-12-01', 'dd MMMM', 'report')", 'fr-FR', '01 décembre'],
  ["formatDate('2025-12-01', 'dd MMMM', 'report')", undefined, '01 1212'],
  ["formatDate('2025-13-01', 'MMMM MM', 'nl-NL')", undefined, 'MMMM 13'],
  ["formatDate('2025-12-01', 'MMMM', 'de-DE')", undefined, '#VALUE?'],
])('%s with report locale %s is %j', (src, reportLocale, want) => expect(shown(src, reportLocale)).toBe(want));
