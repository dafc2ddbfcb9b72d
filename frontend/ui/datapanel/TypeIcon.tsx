// A field's type as a small glyph beside its name: text, number, date or yes/no. The name of the type
// is the title, so the glyph alone never has to carry the meaning.

import type { ValueType } from '../../model';
import { translate } from '../i18n/translate';

const GLYPHS: Record<ValueType, string> = { string: 'Aa', number: '#', date: '◷', boolean: '✓' };

export function TypeIcon({ type }: { type: ValueType }) {
  return <span class={`dp-type dp-type-${type}`} title={translate(`fieldtype.${type}`)} aria-hidden="true">{GLYPHS[type]}</span>;
}

export const VALUE_TYPES: readonly ValueType[] = ['string', 'number', 'date', 'boolean'];

/** A field's type as a choice, labelled with the field's name. */
export function TypeSelect({ type, fieldName, testId, onType }: { type: ValueType; fieldName: string; testId?: string; onType(type: ValueType): void }) {
  return (
    <select class="dp-type-select" value={type} data-testid={testId} aria-label={`${translate('data.fieldType')}: ${fieldName}`}
      onChange={event => onType(event.currentTarget.value as ValueType)}>
      {VALUE_TYPES.map(option => <option key={option} value={option}>{translate(`fieldtype.${option}`)}</option>)}
    </select>
  );
}
