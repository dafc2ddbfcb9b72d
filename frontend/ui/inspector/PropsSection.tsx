// The props of the element's kind: templates with suggestions, flags, choices, numbers and colours.
// Shape colours fall back to the style's background and border colour, as the print does.

import type { ComponentChildren } from 'preact';
import { resolveStyle } from '../../engine/layout';
import { labelKey, type Band, type ReportDocument, type ReportElement } from '../../model';
import { ColourField } from '../colour/ColourField';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import { exampleRow } from '../exprdialog/example';
import { ExpressionField } from '../exprdialog/ExpressionField';
import { suggestionContext } from '../suggest/suggestions';
import { updateElement, updateElementQuietly } from './elementEdit';
import { lazyComponent } from '../lazyComponent';
import { ChoiceField, FlagField } from './fields/ChoiceField';
import { CheckRow, Field, GroupField, Section } from './fields/Layout';
import { NumberField } from './fields/NumberField';
import { propFields, type PropField } from './kindFields';
import { formatNumber } from './units';

// The chart inspector loads with the first chart selected.
const ChartSections = lazyComponent(() => import('./chart/ChartSections').then(module => module.ChartSections));

const LABEL = 'history.batchUpdate';

export function PropsSection({ doc, band, element, children }: { doc: ReportDocument; band: Band; element: ReportElement; children?: ComponentChildren }) {
  if (element.kind === 'chart') return <ChartSections doc={doc} band={band} element={element} />;
  const fields = propFields(element.kind);
  const props = element.props as unknown as Record<string, unknown>;
  const resolved = resolveStyle(doc, element.style, undefined, {});
  const fallback: Record<string, string | undefined> = { fill: resolved.background ?? undefined, stroke: resolved.borderColor ?? undefined };
  const setProp = (prop: string, value: unknown, mergeKey?: string) =>
    updateElement(element.id, { props: { [prop]: value } }, LABEL, mergeKey);
  return (
    <Section title={translate(labelKey(element.kind))}>
      {fields.map(field => (
        <PropControl key={field.prop} field={field} value={props[field.prop]} fallback={fallback[field.prop]} doc={doc} band={band}
          element={element} onCommit={(value, mergeKey) => setProp(field.prop, value, mergeKey)} />
      ))}
      {children}
    </Section>
  );
}

interface ControlProps {
  field: PropField;
  value: unknown;
  fallback?: string;
  doc: ReportDocument;
  band: Band;
  element: ReportElement;
  onCommit: (value: unknown, mergeKey?: string) => boolean;
}

function PropControl({ field, value, fallback, doc, band, element, onCommit }: ControlProps) {
  const label = translate(field.labelKey);
  const { control } = field;
  switch (control.type) {
    case 'template':
      return (
        <GroupField label={label} wide>
          <ExpressionField value={String(value ?? '')} mode="template" context={suggestionContext(doc, element, band)}
            multiline={element.kind === 'text'} label={label} testId={`inspector-prop-${field.prop}`}
            titleKey="expr.dialogTitle" example={exampleRow(doc, element, band)} onCommit={text => onCommit(text)} />
        </GroupField>
      );
    case 'flag':
      return <CheckRow label={label}><FlagField checked={Boolean(value)} onCommit={onCommit} /></CheckRow>;
    case 'choice':
      return (
        <Field label={label}>
          <ChoiceField value={String(value)} onCommit={onCommit}
            choices={control.choices.map(choice => ({ value: choice.value, label: choice.labelKey ? translate(choice.labelKey) : choice.value }))} />
        </Field>
      );
    case 'number':
      return (
        <Field label={label}>
          <NumberField value={value as number | undefined} step={control.step} min={control.min} above={control.above}
            placeholder={value === undefined ? formatNumber(0, locale.value) : undefined}
            onCommit={onCommit} onClear={() => onCommit(undefined)} />
        </Field>
      );
    case 'colour':
      return (
        <GroupField label={label}>
          <ColourField value={value as string | undefined} resolved={fallback} styles={doc.styles} label={label}
            onCommit={colour => updateElementQuietly(element.id, { props: { [field.prop]: colour } }, LABEL)} />
        </GroupField>
      );
  }
}
