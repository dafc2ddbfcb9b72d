// An input or textarea that offers expression suggestions for the word at the caret. It owns only the list;
// the text it edits belongs to its owner, who hears every pick as a pending value.

import { useSignal } from '@preact/signals';
import { useRef } from 'preact/hooks';
import type { TargetedEvent, TargetedFocusEvent, TargetedKeyboardEvent, TargetedMouseEvent } from 'preact';
import { translate } from '../i18n/translate';
import { repeatsClosingBrace } from './overtype';
import { pickSuggestion } from './pick';
import { SHOWN_SUGGESTIONS, suggestions } from './suggestions';
import type { SuggestionContext, SuggestionItem, SuggestionMode, WordAtCaret } from './types';
import { wordAtCaret } from './wordAtCaret';
import './suggest.css';

type Field = HTMLInputElement | HTMLTextAreaElement;

export interface SuggestInputProps {
  value: string;
  mode: SuggestionMode;
  context: SuggestionContext;
  multiline?: boolean;
  /** Every edit made here, typed or picked, before the owner commits it. */
  onPending: (text: string) => void;
  /** Leaving the field or changing it the usual way. */
  onChange?: (text: string) => void;
  class?: string;
  'aria-label'?: string;
}

// Keys that move the caret without typing; Up and Down belong to the list while it is open.
const CARET_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'Home', 'End']);

interface OpenList { word: WordAtCaret; items: SuggestionItem[] }

/** Moves the active index by `step`, wrapping at both ends. */
export function wrapIndex(index: number, step: number, count: number): number {
  return (index + step + count) % count;
}

export function SuggestInput(props: SuggestInputProps) {
  const list = useSignal<OpenList | undefined>(undefined);
  const active = useSignal(0);
  const fieldRef = useRef<Field>(null);
  // Where the caret stood after a pick that closed its segment, until the next key.
  const closedAt = useRef<number | undefined>(undefined);

  const refresh = (field: Field) => {
    const caret = field.selectionStart ?? field.value.length;
    const word = field.selectionEnd === caret ? wordAtCaret(field.value, caret, props.mode) : undefined;
    const items = word ? suggestions(word.prefix, props.context).slice(0, SHOWN_SUGGESTIONS) : [];
    list.value = word && items.length > 0 ? { word, items } : undefined;
    active.value = 0;
  };

  const pick = (field: Field, item: SuggestionItem) => {
    const open = list.value;
    if (!open) return;
    const caret = field.selectionStart ?? field.value.length;
    const picked = pickSuggestion(field.value, caret, open.word.replaceStart, item, props.mode);
    closedAt.current = picked.closed ? picked.caret : undefined;
    field.value = picked.text;
    field.setSelectionRange(picked.caret, picked.caret);
    list.value = undefined;
    props.onPending(picked.text);
  };

  const onKeyDown = (event: TargetedKeyboardEvent<Field>) => {
    const field = event.currentTarget;
    const closed = closedAt.current;
    if (event.key !== 'Shift') closedAt.current = undefined;
    if (field.selectionEnd === field.selectionStart && repeatsClosingBrace(field.value, field.selectionStart ?? 0, event.key, closed)) {
      event.preventDefault();
      return;
    }
    const open = list.value;
    if (!open) return;
    const count = open.items.length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      active.value = wrapIndex(active.value, event.key === 'ArrowDown' ? 1 : -1, count);
    } else if (event.key === 'Tab' || (event.key === 'Enter' && !event.shiftKey)) {
      pick(event.currentTarget, open.items[active.value]!);
    } else if (event.key === 'Escape') {
      list.value = undefined;
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  };

  const fieldProps = {
    value: props.value,
    class: props.class,
    'aria-label': props['aria-label'],
    'aria-autocomplete': 'list' as const,
    onInput: (event: TargetedEvent<Field>) => { props.onPending(event.currentTarget.value); refresh(event.currentTarget); },
    onChange: (event: TargetedEvent<Field>) => props.onChange?.(event.currentTarget.value),
    onKeyDown,
    onKeyUp: (event: TargetedKeyboardEvent<Field>) => { if (CARET_KEYS.has(event.key)) refresh(event.currentTarget); },
    onClick: (event: TargetedMouseEvent<Field>) => refresh(event.currentTarget),
    onFocus: (event: TargetedFocusEvent<Field>) => refresh(event.currentTarget),
    onBlur: () => { list.value = undefined; closedAt.current = undefined; },
  };

  return (
    <div class="suggest-input">
      {props.multiline
        ? <textarea ref={fieldRef as { current: HTMLTextAreaElement | null }} {...fieldProps} />
        : <input ref={fieldRef as { current: HTMLInputElement | null }} type="text" {...fieldProps} />}
      {list.value && (
        <ul class="suggest-list" role="listbox" aria-label={translate('expr.autocomplete.label')}>
          {list.value.items.map((item, index) => (
            <li key={item.label} role="option" aria-selected={index === active.value}
              class={index === active.value ? 'suggest-item active' : 'suggest-item'}
              // Picking by mouse must not take the focus from the field.
              onMouseDown={(event) => { event.preventDefault(); if (fieldRef.current) pick(fieldRef.current, item); }}>
              <span class="suggest-label">{item.signature ?? item.label}</span>
              {item.detail && <span class="suggest-detail">{item.detail}</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
