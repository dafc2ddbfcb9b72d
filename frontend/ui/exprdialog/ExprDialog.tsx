// The expression dialog: the source with colouring and suggestions, its status and its live value on
// the example row, beside everything it can use (fields, formulas, parameters, constants, the functions
// by group and the operators). Apply hands the text back to the field it came from; Escape cancels.

import { useMemo, useRef, useState } from 'preact/hooks';
import type { Scope } from '../../engine/expr';
import { AGGREGATE_NAMES } from '../../engine/expr/functions';
import { Dialog } from '../datapanel/Dialog';
import { translate } from '../i18n/translate';
import { SuggestInput } from '../suggest/SuggestInput';
import type { SuggestionContext } from '../suggest/types';
import { CATALOGUE_GROUPS, catalogueGroup } from './catalogue';
import { checkSource, checkText, colourRuns, liveResult, type SourceMode } from './check';
import { documentStore } from '../../bridge/session';
import { textFieldWarning } from '../datapanel/textFieldWarning';
import { insertAtCaret } from './insert';
import '../datapanel/datapanel.css';
import './exprdialog.css';

export const OPERATORS = ['+', '-', '*', '/', '%', '=', '<>', '<', '<=', '>', '>=', '&&', '||', 'not', 'and', 'or'];

/** The example row the live result is computed on; `rowCount` of the effective dataset. */
export interface ExampleRow {
  scope: Scope;
  rowCount: number;
}

export interface ExprDialogProps {
  title: string;
  value: string;
  mode: SourceMode;
  context: SuggestionContext;
  /** Absent where there is no report to judge against. */
  example?: ExampleRow;
  onApply(text: string): void;
  onCancel(): void;
}

interface Item { label: string; insert: string; detail?: string }
interface Section { title: string; items: Item[] }

function sections(context: SuggestionContext, example: ExampleRow | undefined): Section[] {
  const rows = example ? ` · ${translate(example.rowCount === 1 ? 'expr.rows.one' : 'expr.rows.many', { n: example.rowCount })}` : '';
  const call = (name: string) => `${name}(`;
  return [
    { title: translate('expr.section.datasets') + rows, items: context.fields.map(f => ({ label: f, insert: f })) },
    { title: translate('expr.section.expressions'), items: context.formulas.map(f => ({ label: `@${f.name}`, insert: `@${f.name}`, detail: f.src })) },
    { title: translate('expr.section.params'), items: context.params.map(p => ({ label: `$${p}`, insert: `$${p}` })) },
    { title: translate('expr.section.constants'), items: ['PAGENUM', 'PAGECOUNT'].map(c => ({ label: c, insert: c })) },
    ...CATALOGUE_GROUPS.map(group => ({
      title: `${translate('expr.section.functions')} · ${translate(`expr.group.${group}`)}`,
      items: catalogueGroup(group).map(entry => ({
        label: entry.signature, insert: call(entry.name),
        detail: translate(entry.descriptionKey) + (AGGREGATE_NAMES.includes(entry.name) ? ` (${translate('help.aggregateDetail')})` : ''),
      })),
    })),
    { title: translate('expr.section.operators'), items: OPERATORS.map(op => ({ label: op, insert: ` ${op} ` })) },
  ];
}

function ResultLine({ text, mode, example }: { text: string; mode: SourceMode; example?: ExampleRow }) {
  if (!example) return <p class="xd-result" data-testid="expr-result">{translate('expr.noData')}</p>;
  const result = liveResult(text, mode, example.scope);
  const shown = result.kind === 'value' && result.typeKey === 'fieldtype.boolean'
    ? translate(result.text === 'true' ? 'expr.resultTrue' : 'expr.resultFalse') : result.text;
  return (
    <div class="xd-result-box">
      <p class={result.kind === 'error' ? 'xd-result danger' : 'xd-result'} data-testid="expr-result" data-kind={result.kind}>
        <span class="xd-result-label">{translate('expr.result')}:</span> <output>{shown}</output>
        {' — '}
        <span class="xd-result-type">{translate(result.kind === 'error' ? result.explanationKey : result.typeKey)}</span>
      </p>
      {example.rowCount === 0 && <p class="xd-note">{translate('expr.noData')}</p>}
    </div>
  );
}

export function ExprDialog(props: ExprDialogProps) {
  const [text, setText] = useState(props.value);
  const [query, setQuery] = useState('');
  const [generation, setGeneration] = useState(0);
  const source = useRef<HTMLDivElement>(null);
  const check = checkSource(text, props.mode);
  // A text field handed to a sum or to arithmetic prints 0 or an error: say so instead of "valid".
  const warning = check.ok && documentStore.doc ? textFieldWarning(documentStore.doc, text, props.mode) : undefined;
  const all = useMemo(() => sections(props.context, props.example), [props.context, props.example]);
  const needle = query.trim().toLowerCase();
  const shown = all.map(s => ({ ...s, items: s.items.filter(i => i.label.toLowerCase().includes(needle)) }))
    .filter(s => s.items.length > 0);

  const insert = (item: Item) => {
    const field = source.current?.querySelector<HTMLTextAreaElement>('textarea');
    const at = field?.selectionStart ?? text.length;
    const next = insertAtCaret(text, at, field?.selectionEnd ?? at, item.insert, props.mode);
    setText(next.text);
    setGeneration(generation + 1);
    requestAnimationFrame(() => {
      const fresh = source.current?.querySelector<HTMLTextAreaElement>('textarea');
      fresh?.focus();
      fresh?.setSelectionRange(next.caret, next.caret);
    });
  };

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={props.onCancel} data-testid="expr-cancel">{translate('expr.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={() => props.onApply(text)} data-testid="expr-apply">
        {translate('expr.apply')}
      </button>
    </>
  );
  return (
    <Dialog title={props.title} onCancel={props.onCancel} actions={actions} wide testId="expr-dialog">
      <div class="xd-body">
        <div class="xd-editor" ref={source}>
          <SuggestInput key={generation} value={text} mode={props.mode} multiline context={props.context} class="xd-source"
            aria-label={props.title} onPending={setText} />
          <pre class="xd-coloured" aria-hidden="true" data-testid="expr-coloured">
            {colourRuns(text, props.mode).map((run, i) => <span key={i} class={`xd-${run.cls}`}>{run.text}</span>)}
          </pre>
          <p class={warning ? 'xd-status dp-warning' : check.ok ? 'xd-status' : 'xd-status danger'} role="status" data-testid="expr-status">
            {warning ?? checkText(check)}
          </p>
          <ResultLine text={text} mode={props.mode} example={props.example} />
        </div>
        <div class="xd-catalogue">
          <input type="search" class="xd-search" value={query} placeholder={translate('expr.search')} aria-label={translate('expr.search')}
            onInput={event => setQuery(event.currentTarget.value)} />
          <div class="xd-sections" title={translate('expr.treeDragHint')}>
            {shown.map(section => (
              <section key={section.title} class="xd-section">
                <h3>{section.title}</h3>
                <ul>
                  {section.items.map(item => (
                    <li key={item.label}>
                      <button type="button" class="xd-item" title={translate('expr.insertHint')} draggable
                        onDragStart={event => event.dataTransfer?.setData('text/plain', item.insert)}
                        onDblClick={() => insert(item)}
                        onKeyDown={event => { if (event.key === 'Enter') { event.preventDefault(); insert(item); } }}>
                        <code>{item.label}</code>
                        {item.detail && <span class="xd-detail">{item.detail}</span>}
                      </button>
                    </li>
                  ))}
                </ul>
              </section>
            ))}
          </div>
        </div>
      </div>
    </Dialog>
  );
}
