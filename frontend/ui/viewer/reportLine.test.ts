import { expect, test } from 'vitest';
import { reportLine, sizeText } from './reportLine';

test.each([[0, '1 KiB'], [100, '1 KiB'], [1535, '1 KiB'], [1536, '2 KiB'], [1048575, '1024 KiB'], [1048576, '1.0 MiB'], [5767168, '5.5 MiB']])(
  '%i bytes is %s', (bytes, want) => expect(sizeText(bytes)).toBe(want));

test('a report line names the report, then its time in the language, then its size', () => {
  const line = reportLine({ id: 'q1', name: 'Q1', modifiedAt: '2026-03-04T10:05:00Z', sizeBytes: 2048 }, 'en');
  expect(line).toMatch(/^Q1 · Mar 4, 2026, \d{1,2}:05\s?[AP]M · 2 KiB$/);
});
