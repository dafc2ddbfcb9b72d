// A choice from a fixed list, and a flag. Each commits at once; when the document refuses the change the
// control is rebuilt from the document's value.

import { useState } from 'preact/hooks';

export interface Choice { value: string; label: string }

export function ChoiceField({ value, choices, onCommit, label, testId }: {
  value: string;
  choices: readonly Choice[];
  onCommit: (value: string) => boolean;
  label?: string;
  testId?: string;
}) {
  const [generation, setGeneration] = useState(0);
  return (
    <select key={generation} value={value} aria-label={label} data-testid={testId}
      onChange={event => { if (!onCommit(event.currentTarget.value)) setGeneration(generation + 1); }}>
      {choices.map(choice => <option key={choice.value} value={choice.value}>{choice.label}</option>)}
    </select>
  );
}

export function FlagField({ checked, onCommit, label, testId }: {
  checked: boolean;
  onCommit: (checked: boolean) => boolean;
  label?: string;
  testId?: string;
}) {
  const [generation, setGeneration] = useState(0);
  return (
    <input key={generation} type="checkbox" checked={checked} aria-label={label} data-testid={testId}
      onChange={event => { if (!onCommit(event.currentTarget.checked)) setGeneration(generation + 1); }} />
  );
}
