// An expression or text-template entry with suggestions that commits like a form field: typing and
// picking only change the draft; leaving the field or Enter (Ctrl+Enter when it has several lines)
// commits it. Escape leaves the field and so keeps what was typed, as Tab does: a text that took a while to
// write is never thrown away by one key. Keys the suggestion list handles never reach here.

import { useState } from 'preact/hooks';
import { isOpenerKey, OpenerButton } from './opener';
import { SuggestInput } from './SuggestInput';
import type { SuggestionContext, SuggestionMode } from './types';

export interface SuggestFieldProps {
  value: string;
  mode: SuggestionMode;
  context: SuggestionContext;
  multiline?: boolean;
  /** Answers false when the text was refused; the owner's text then shows again. */
  onCommit: (text: string) => boolean;
  label?: string;
  testId?: string;
  /** Shows the button (and Ctrl+E) that opens the larger editor with the text as it stands. */
  opener?: { active: boolean; open(current: string): void };
}

export function SuggestField(props: SuggestFieldProps) {
  const [draft, setDraft] = useState<string | undefined>(undefined);
  // Remounting the input puts the owner's text back where the input kept its own.
  const [generation, setGeneration] = useState(0);

  const commit = () => {
    if (draft === undefined) return;
    setDraft(undefined);
    if (draft !== props.value && !props.onCommit(draft)) setGeneration(generation + 1);
  };
  const revert = () => {
    setDraft(undefined);
    setGeneration(generation + 1);
  };

  const openEditor = () => {
    const current = draft ?? props.value;
    revert();
    props.opener?.open(current);
  };

  return (
    <div class={props.opener ? 'suggest-field has-opener' : 'suggest-field'} data-testid={props.testId} onFocusOut={commit}
      onKeyDown={event => {
        const openKey = props.opener && isOpenerKey(event);
        const commitKey = event.key === 'Enter' && !event.shiftKey && (!props.multiline || event.ctrlKey || event.metaKey);
        if (openKey) openEditor();
        else if (commitKey) commit();
        else if (event.key === 'Escape') (event.target as HTMLElement).blur();
        else return;
        event.preventDefault();
      }}>
      <SuggestInput key={generation} value={draft ?? props.value} mode={props.mode} context={props.context}
        multiline={props.multiline} onPending={setDraft} aria-label={props.label} />
      {props.opener && <OpenerButton active={props.opener.active} onOpen={openEditor} />}
    </div>
  );
}
