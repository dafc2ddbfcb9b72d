import { expect, test } from 'vitest';
import type { ReportElement } from '../../model';
import { elementHint } from './elementHint';

const element = (kind: string, props: object, extra: Partial<ReportElement> = {}) =>
  ({ id: `${kind}-1`, kind, x: 0, y: 0, w: 10, h: 10, visible: true, locked: false, props, ...extra }) as ReportElement;

test.each([
  ['a text shows its template', element('text', { text: 'Totaal {SUM(amount)}' }), 'Totaal {SUM(amount)}'],
  ['an empty text shows its bound field', element('text', { text: '' }, { binding: { field: 'region' } }), 'region'],
  ['the text wins over the binding, as in print', element('text', { text: '{customer}' }, { binding: { field: 'region' } }), '{customer}'],
  ['lines of a text become one', element('text', { text: 'Pagina\n  {PAGENUM}' }), 'Pagina {PAGENUM}'],
  ['a long text is cut', element('text', { text: 'x'.repeat(50) }), `${'x'.repeat(39)}…`],
  ['a barcode shows its value', element('barcode', { value: '{order}' }), '{order}'],
  ['a chart shows its title', element('chart', { chartType: 'bar', category: 'region', series: [], title: 'Omzet {quarter}' }), 'Omzet {quarter}'],
  ['an untitled chart shows its category', element('chart', { chartType: 'pie', category: 'region', series: [] }), 'region'],
  ['a named element has no hint', element('text', { text: '{customer}' }, { name: 'Klant' }), ''],
  ['a shape has none', element('shape', { shape: 'rect' }), ''],
  ['an empty unbound text has none', element('text', { text: '' }), ''],
])('%s', (_, given, want) => expect(elementHint(given)).toBe(want));
