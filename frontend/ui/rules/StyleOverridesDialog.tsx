// The dialog that edits one rule's style overrides. It works on a copy; only "apply" hands it back.

import { useEffect, useRef, useState } from 'preact/hooks';
import { ColourField } from '../colour/ColourField';
import type { ElementKind, Style, StyleMember } from '../../model/types';
import { translate } from '../i18n/translate';
import { memberLabel, orderedStyle, overridableMembers, toggleOverride } from './styleOverrides';

interface Props {
  kind: ElementKind;
  style: Style;
  onApply: (style: Style) => void;
  onCancel: () => void;
}

export function StyleOverridesDialog({ kind, style, onApply, onCancel }: Props) {
  const [draft, setDraft] = useState<Style>(() => orderedStyle(style));
  const dialog = useRef<HTMLDivElement>(null);
  // The dialog takes the focus, so the keyboard starts in it, and gives it back to where it came from.
  useEffect(() => {
    const opener = document.activeElement as HTMLElement | null;
    dialog.current?.querySelector<HTMLElement>('input, select, button')?.focus();
    return () => opener?.focus();
  }, []);
  const setMember = (member: StyleMember, value: unknown) => setDraft(orderedStyle({ ...draft, [member]: value }));
  return (
    <div class="rules-dialog" ref={dialog} role="dialog" aria-modal="true" aria-label={translate('rules.dialogTitle')}
      onKeyDown={event => {
        if (event.key === 'Tab') keepFocusInside(event, dialog.current);
        if (event.key !== 'Escape' || event.defaultPrevented) return;
        event.stopPropagation();
        onCancel();
      }}>
      <h2>{translate('rules.dialogTitle')}</h2>
      {overridableMembers(kind).map(member => (
        <div class="rules-override" key={member}>
          <label>
            <input type="checkbox" checked={draft[member] !== undefined} title={translate('rules.override')}
              onChange={event => setDraft(toggleOverride(draft, member, event.currentTarget.checked))} />
            {memberLabel(member)}
          </label>
          {draft[member] !== undefined && <MemberInput member={member} value={draft[member]} onInput={value => setMember(member, value)} />}
        </div>
      ))}
      <div class="rules-dialog-actions">
        <button type="button" onClick={onCancel}>{translate('rules.cancel')}</button>
        <button type="button" class="primary" onClick={() => onApply(orderedStyle(draft))}>{translate('rules.apply')}</button>
      </div>
    </div>
  );
}

/** Tab and Shift+Tab wrap around inside the dialog, as in any modal dialog. */
function keepFocusInside(event: KeyboardEvent, dialog: HTMLElement | null): void {
  const focusable = [...(dialog?.querySelectorAll<HTMLElement>('input, select, button, textarea') ?? [])].filter(element => !element.hasAttribute('disabled'));
  const [first, last] = [focusable[0], focusable.at(-1)];
  if (!first || !last) return;
  if (event.shiftKey && document.activeElement === first) { event.preventDefault(); last.focus(); }
  else if (!event.shiftKey && document.activeElement === last) { event.preventDefault(); first.focus(); }
}

// Members with a fixed set of values offer only those, so a rule cannot carry a value the document rejects.
const CHOICES: Partial<Record<StyleMember, readonly string[]>> = {
  fontFamily: ['Arial', 'Times New Roman', 'Courier New'],
  halign: ['left', 'center', 'right'],
  valign: ['top', 'middle', 'bottom'],
};

const COLOUR_MEMBERS: ReadonlySet<StyleMember> = new Set(['color', 'background', 'borderColor']);

// The value keeps the type the member started with: a flag stays a flag, a number stays a number.
function MemberInput({ member, value, onInput }: { member: StyleMember; value: Style[StyleMember]; onInput: (value: unknown) => void }) {
  const choices = CHOICES[member];
  if (COLOUR_MEMBERS.has(member)) {
    // Emptying a colour keeps the override on with its last colour; the check box turns it off.
    return <ColourField value={String(value)} label={memberLabel(member)} onCommit={colour => { if (colour) onInput(colour); }} />;
  }
  if (choices) {
    return (
      <select value={String(value)} onChange={event => onInput(event.currentTarget.value)}>
        {choices.map(choice => <option key={choice} value={choice}>{choice}</option>)}
      </select>
    );
  }
  if (typeof value === 'boolean') {
    return <input type="checkbox" checked={value} onChange={event => onInput(event.currentTarget.checked)} />;
  }
  if (typeof value === 'number') {
    return (
      <input type="number" value={value} step="any" onInput={event => {
        const number = event.currentTarget.valueAsNumber;
        if (Number.isFinite(number)) onInput(number);
      }} />
    );
  }
  return <input type="text" value={value ?? ''} onInput={event => onInput(event.currentTarget.value)} />;
}
