// A field's type as a small glyph beside its name: text, number, date or yes/no. The name of the type
// is the title, so the glyph alone never has to carry the meaning.

import type { ValueType } from '../../model';
import { translate } from '../i18n/translate';

const GLYPHS: Record<ValueType, string> = { string: 'Aa', number: '#', date: '◷', boolean: '✓' };

export function TypeIcon({ type }: { type: ValueType }) {
  return <span class={`dp-type dp-type-${type}`} title={translate(`fieldtype.${type}`)} aria-hidden="true">{GLYPHS[type]}</span>;
}

export const VALUE_TYPES: readonly ValueType[] = ['string', 'number', 'date', 'boolean'];
