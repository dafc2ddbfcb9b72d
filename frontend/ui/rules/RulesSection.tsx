// The inspector's conditional-style section for one element: its rules in order with their status on
// the example row, the example row chooser, and the dialog that edits a rule's overrides.

import { useState } from 'preact/hooks';
import type { Band, Condition, ReportDocument, ReportElement, Style } from '../../model/types';
import { previewRowIndex } from '../designer/designerView';
import { translate } from '../i18n/translate';
import { ExampleRowChooser } from './ExampleRowChooser';
import { clampRowIndex, exampleDataset, exampleScope } from './exampleScope';
import { addRule, moveRule, removeRule, setRuleStyle, setRuleWhen } from './ruleEdits';
import { isDanger, ruleStatusText, ruleStatuses, winningRule, type ExampleContext } from './ruleStatus';
import { lazyComponent } from '../lazyComponent';
import { styleSummary } from './styleOverrides';
import { writeRules } from './writeRules';
import { ExpressionField } from '../exprdialog/ExpressionField';
import { suggestionContext } from '../suggest/suggestions';
import type { SuggestionContext } from '../suggest/types';
import './rules.css';

// The dialog loads when first opened.
const StyleOverridesDialog = lazyComponent(() => import('./StyleOverridesDialog').then(module => module.StyleOverridesDialog));

const EMPTY_CONTEXT: SuggestionContext = { formulas: [], fields: [], params: [] };

interface Props {
  /** Absent when no report is open; the rules are then only checked for their syntax. */
  document?: ReportDocument;
  element: ReportElement;
  band: Band;
}

export function RulesSection({ document, element, band }: Props) {
  const [editing, setEditing] = useState<number | undefined>(undefined);
  const rules = element.conditions ?? [];
  const rowCount = document ? exampleDataset(document, element, band)?.rows.length ?? 0 : 0;
  const example: ExampleContext | undefined = document && {
    scope: exampleScope(document, element, band, previewRowIndex.value),
    rowIndex: clampRowIndex(previewRowIndex.value, rowCount),
  };
  const statuses = ruleStatuses(rules, example);
  const winner = winningRule(statuses);
  const write = (next: readonly Condition[]) => writeRules(element.id, next);
  const context = document ? suggestionContext(document, element, band) : EMPTY_CONTEXT;
  const applyStyle = (index: number, style: Style) => {
    write(setRuleStyle(rules, index, style));
    setEditing(undefined);
  };

  return (
    <section class="rules-section" aria-label={translate('rules.section')}>
      <h3 title={translate('rules.sectionHint')}>{translate('rules.section')}</h3>
      {document && <ExampleRowChooser rowCount={rowCount} />}
      <ol class="rules-list">
        {rules.map((rule, index) => (
          <li key={index} class={index === winner ? 'rules-rule winning' : 'rules-rule'}>
            <span class="rules-when-label">{translate('rules.when')} {index + 1}</span>
            <ExpressionField value={rule.when} mode="plain" context={context} label={`${translate('rules.when')} ${index + 1}`}
              testId={`rules-when-${index}`} titleKey="expr.conditionTitle" showStatus={false}
              example={example && { scope: example.scope, rowCount }} onCommit={when => write(setRuleWhen(rules, index, when))} />
            <p class={isDanger(statuses[index]) ? 'rules-status danger' : 'rules-status'} role="status" data-testid={`rules-status-${index}`}>
              {ruleStatusText(statuses[index])}
            </p>
            <div class="rules-actions">
              <button type="button" class="rules-style" title={translate('rules.style')} onClick={() => setEditing(index)}>
                {styleSummary(rule.style)}
              </button>
              <button type="button" class="rules-icon" disabled={index === 0} aria-label={translate('rules.up')} title={translate('rules.up')}
                onClick={() => write(moveRule(rules, index, -1))}>↑</button>
              <button type="button" class="rules-icon" disabled={index === rules.length - 1} aria-label={translate('rules.down')} title={translate('rules.down')}
                onClick={() => write(moveRule(rules, index, 1))}>↓</button>
              <button type="button" class="rules-icon" aria-label={translate('rules.remove')} title={translate('rules.remove')}
                onClick={() => write(removeRule(rules, index))}>×</button>
            </div>
          </li>
        ))}
      </ol>
      {statuses.some(status => status.kind === 'undecided') && <p class="rules-hint">{translate('rules.aggregatesHint')}</p>}
      <button type="button" class="rules-add" onClick={() => write(addRule(rules))}>{translate('rules.add')}</button>
      {editing !== undefined && rules[editing] && (
        <StyleOverridesDialog kind={element.kind} style={rules[editing].style}
          onApply={style => applyStyle(editing, style)} onCancel={() => setEditing(undefined)} />
      )}
    </section>
  );
}
