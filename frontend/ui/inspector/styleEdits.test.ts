import { expect, test } from 'vitest';
import { newDocument, type ReportElement, type Style, type StyleRef } from '../../model';
import { styleWithMember } from './styleEdits';

const doc = { ...newDocument('x', '2026-01-01T00:00:00Z'), styles: [{ id: 'st-title', name: 'Title', fontSize: 18, bold: true }] };
const element = (style?: StyleRef) => ({ id: 'text-1', kind: 'text', style } as ReportElement);

test.each<[string, StyleRef | undefined, keyof Style, unknown, Style | undefined]>([
  ['sets a member of no style', undefined, 'color', '#ff0000', { color: '#ff0000' }],
  ['keeps the own members in their order', { italic: true, fontSize: 9 }, 'color', '#ff0000', { fontSize: 9, italic: true, color: '#ff0000' }],
  ['a named style becomes an own copy, without its id and name', 'st-title', 'italic', true, { fontSize: 18, bold: true, italic: true }],
  ['clearing the last member leaves no style', { color: '#ff0000' }, 'color', undefined, undefined],
])('%s', (_what, style, member, value, want) => expect(styleWithMember(doc, element(style), member, value)).toEqual(want));
