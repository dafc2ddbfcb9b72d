import { expect, test } from 'vitest';
import type { Page } from '../../model';
import { formatPatch } from './pageEdits';

const page = (format: Page['format'], orientation: Page['orientation'] = 'portrait'): Page =>
  ({ format, orientation, margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' });

test.each<[string, Page, Page['format'], object]>([
  ['A4 to custom keeps its size', page('a4'), 'custom', { format: 'custom', widthMm: 210, heightMm: 297 }],
  ['a landscape letter keeps its portrait size, the orientation turns it', page('letter', 'landscape'), 'custom', { format: 'custom', widthMm: 215.9, heightMm: 279.4 }],
  ['another named format needs nothing more', page('a4'), 'a5', { format: 'a5' }],
])('%s', (_what, from, format, want) => expect(formatPatch(from, format)).toEqual(want));
