// A number entry: typing changes nothing until Enter or leaving the field, Escape goes back to the
// document's value, Up and Down step it (Shift: ten steps). A value that is not a number or out of range
// is refused and the document's value shows again; so does one the document refuses.

import { useRef, useState } from 'preact/hooks';
import { locale } from '../../i18n/locale';
import { withinBounds } from '../kindFields';
import { refuseValue } from '../edit';
import { formatNumber, parseTypedNumber } from '../units';
import { newFieldMergeKey } from './mergeKeys';

export interface NumberFieldProps {
  value: number | undefined;
  /** Answers false when the document refused the value. */
  onCommit: (value: number, mergeKey: string) => boolean;
  /** Where arrow steps start while the field has no value, such as the inherited one. */
  stepFrom?: number;
  /** Where the value may be left out: an emptied field calls this. */
  onClear?: () => boolean;
  step?: number;
  min?: number;
  above?: number;
  max?: number;
  unit?: string;
  placeholder?: string;
  label?: string;
  testId?: string;
}

const round2 = (value: number) => Math.round(value * 100) / 100;

export function NumberField(props: NumberFieldProps) {
  const [draft, setDraft] = useState<string | undefined>(undefined);
  const mergeKey = useRef(newFieldMergeKey());
  const shown = props.value === undefined ? '' : formatNumber(props.value, locale.value);

  const acceptable = (value: number) =>
    withinBounds(value, props) && (props.max === undefined || value <= props.max);

  const commitValue = (value: number) => {
    if (!acceptable(value)) { refuseValue(); return; }
    if (value !== props.value) props.onCommit(value, mergeKey.current);
  };

  const commit = () => {
    if (draft === undefined) return;
    setDraft(undefined);
    if (draft.trim() === shown) return;
    if (draft.trim() === '' && props.onClear) { props.onClear(); return; }
    const value = parseTypedNumber(draft);
    if (value === undefined) refuseValue();
    else commitValue(value);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter') commit();
    else if (event.key === 'Escape') setDraft(undefined);
    else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      const base = (draft === undefined ? undefined : parseTypedNumber(draft)) ?? props.value ?? props.stepFrom ?? 0;
      const step = (props.step ?? 1) * (event.shiftKey ? 10 : 1) * (event.key === 'ArrowUp' ? 1 : -1);
      setDraft(undefined);
      commitValue(round2(base + step));
    } else return;
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <span class="insp-number">
      <input type="text" inputMode="decimal" value={draft ?? shown} placeholder={props.placeholder}
        aria-label={props.label} data-testid={props.testId} spellcheck={false}
        onFocus={() => { mergeKey.current = newFieldMergeKey(); }}
        onInput={event => setDraft(event.currentTarget.value)}
        onBlur={commit} onKeyDown={onKeyDown} />
      {props.unit && <span class="insp-unit" aria-hidden="true">{props.unit}</span>}
    </span>
  );
}
