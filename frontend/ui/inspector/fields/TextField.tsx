// A plain text entry: committed on Enter or when the field is left; Escape leaves the field and so keeps
// what was typed, as Tab does. A refused text gives way to the document's value again.

import { useRef, useState } from 'preact/hooks';
import { newFieldMergeKey } from './mergeKeys';

export interface TextFieldProps {
  value: string;
  onCommit: (text: string, mergeKey: string) => boolean;
  placeholder?: string;
  label?: string;
  testId?: string;
}

export function TextField(props: TextFieldProps) {
  const [draft, setDraft] = useState<string | undefined>(undefined);
  const mergeKey = useRef(newFieldMergeKey());

  const commit = () => {
    if (draft === undefined) return;
    setDraft(undefined);
    if (draft !== props.value) props.onCommit(draft, mergeKey.current);
  };

  return (
    <input type="text" value={draft ?? props.value} placeholder={props.placeholder} aria-label={props.label}
      data-testid={props.testId}
      onFocus={() => { mergeKey.current = newFieldMergeKey(); }}
      onInput={event => setDraft(event.currentTarget.value)}
      onBlur={commit}
      onKeyDown={event => {
        if (event.key === 'Enter') commit();
        else if (event.key === 'Escape') event.currentTarget.blur();
        else return;
        event.preventDefault();
      }} />
  );
}
