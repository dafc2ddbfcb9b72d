// Small rows the chart inspector repeats, built from the shared field components: a choice whose options
// are translated under one key prefix, and a flag with its default for when the prop is absent.

import { translate } from '../../i18n/translate';
import { ChoiceField, FlagField } from '../fields/ChoiceField';
import { CheckRow, Field } from '../fields/Layout';

export function ChoiceRow({ labelKey, prefix, values, value, testId, onCommit }: {
  labelKey: string;
  /** Each option's text is the translation of prefix + value. */
  prefix: string;
  values: readonly string[];
  value: string;
  testId: string;
  onCommit: (value: string) => boolean;
}) {
  const label = translate(labelKey);
  return (
    <Field label={label}>
      <ChoiceField value={value} label={label} testId={testId} onCommit={onCommit}
        choices={values.map(choice => ({ value: choice, label: translate(prefix + choice) }))} />
    </Field>
  );
}

export function FlagRow({ labelKey, checked, testId, onCommit }: {
  labelKey: string;
  checked: boolean;
  testId: string;
  onCommit: (checked: boolean) => boolean;
}) {
  return (
    <CheckRow label={translate(labelKey)}>
      <FlagField checked={checked} testId={testId} onCommit={onCommit} />
    </CheckRow>
  );
}
