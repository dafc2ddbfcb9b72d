// An expression or template field of the inspector with the button that opens the expression dialog,
// and, unless its owner shows its own, the status of the text: "Syntaxis geldig", "Fout: …" or the
// open brace. Apply in the dialog commits through the same path as leaving the field.

import { useState } from 'preact/hooks';
import { translate } from '../i18n/translate';
import { SuggestField } from '../suggest/SuggestField';
import type { SuggestionContext } from '../suggest/types';
import { checkSource, checkText, type SourceMode } from './check';
import type { ExampleRow } from './ExprDialog';
import { lazyComponent } from '../lazyComponent';

// The dialog loads when first opened.
const ExprDialog = lazyComponent(() => import('./ExprDialog').then(module => module.ExprDialog));

export interface ExpressionFieldProps {
  value: string;
  mode: SourceMode;
  context: SuggestionContext;
  onCommit(text: string): boolean;
  /** The dialog's title key: "expr.dialogTitle", "expr.conditionTitle" or "expr.formulaTitle". */
  titleKey: string;
  example?: ExampleRow;
  multiline?: boolean;
  label?: string;
  testId?: string;
  /** False where the owner shows a status of its own (the rules editor). */
  showStatus?: boolean;
}

/** Whether the text holds an expression: any bare expression, or a template with a brace. */
const holdsExpression = (text: string, mode: SourceMode) => text.trim() !== '' && (mode === 'plain' || text.includes('{'));

export function ExpressionField(props: ExpressionFieldProps) {
  const [editing, setEditing] = useState<string | undefined>(undefined);
  const active = holdsExpression(props.value, props.mode);
  const check = props.showStatus !== false && props.value.trim() !== '' ? checkSource(props.value, props.mode) : undefined;
  return (
    <>
      <SuggestField value={props.value} mode={props.mode} context={props.context} multiline={props.multiline} label={props.label}
        testId={props.testId} onCommit={props.onCommit} opener={{ active, open: setEditing }} />
      {check && (
        <p class={check.ok ? 'xd-field-status' : 'xd-field-status danger'} role="status" data-testid={props.testId && `${props.testId}-status`}>
          {checkText(check)}
        </p>
      )}
      {editing !== undefined && (
        <ExprDialog title={translate(props.titleKey)} value={editing} mode={props.mode} context={props.context} example={props.example}
          onCancel={() => setEditing(undefined)}
          onApply={text => { setEditing(undefined); if (text !== props.value) props.onCommit(text); }} />
      )}
    </>
  );
}
