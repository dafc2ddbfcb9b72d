import { expect, test } from 'vitest';
import { newDocument, writeContainer } from '../../model';
import { buildZip } from '../../model/testZip';
import { locale } from '../i18n/locale';
import { readImportedContainer } from './importedContainer';

const text = (value: string) => new TextEncoder().encode(value);

test.each([
  ['a text file', text('hello, not a report'), 'This file is not a Corvana report'],
  ['an empty file', new Uint8Array(0), 'This file is not a Corvana report'],
  ['a ZIP without doc.json', buildZip([{ name: 'notes.txt', data: text('x') }]), 'Container holds no doc.json'],
  ['a ZIP with a broken doc.json', buildZip([{ name: 'doc.json', data: text('{') }]), 'doc.json is not valid JSON'],
])('%s', (_, bytes, want) => {
  locale.value = 'en';
  try {
    const read = readImportedContainer(bytes);
    expect(read.ok ? 'read' : read.message).toBe(want);
  } finally {
    locale.value = 'nl';
  }
});

test('a report container reads as usual', () => {
  const read = readImportedContainer(writeContainer(newDocument('Offerte', '2026-01-01T00:00:00Z'), new Map()));
  expect(read.ok && read.value.document.meta.name).toBe('Offerte');
});
