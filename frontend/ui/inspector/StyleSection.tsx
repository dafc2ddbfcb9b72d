// The element's look: its named style and the style members its kind offers. A member shows the
// element's own value, else the inherited one in grey; members a rule overrides carry the rule marker.
// The document holds either a named style or an own style, so changing a member of an element with a
// named style gives it an own copy of that style with the change.

import { STYLE_DEFAULTS, resolveStyle } from '../../engine/layout';
import type { ReportDocument, ReportElement, StyleMember } from '../../model';
import { ColourField } from '../colour/ColourField';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import { markedMembers } from '../rules/styleOverrides';
import { updateElement, updateElementQuietly } from './elementEdit';
import { ChoiceField, FlagField } from './fields/ChoiceField';
import { CheckRow, Field, GroupField, Section } from './fields/Layout';
import { NumberField } from './fields/NumberField';
import { styleFields, type StyleField } from './kindFields';
import { styleWithMember } from './styleEdits';
import { formatNumber } from './units';

const LABEL = 'history.style';

export function StyleSection({ doc, element }: { doc: ReportDocument; element: ReportElement }) {
  const fields = styleFields(element.kind);
  const own = typeof element.style === 'object' ? element.style : undefined;
  const resolved = resolveStyle(doc, element.style, undefined, {});
  const marked = markedMembers(element.conditions);
  const setMember = (member: StyleMember, value: unknown, mergeKey?: string) =>
    updateElement(element.id, { style: styleWithMember(doc, element, member, value) }, LABEL, mergeKey);

  return (
    <Section title={translate('inspector.style')}>
      <Field label={translate('inspector.style')}>
        <ChoiceField value={typeof element.style === 'string' ? element.style : ''} testId="inspector-named-style"
          choices={[{ value: '', label: '—' }, ...doc.styles.map(named => ({ value: named.id, label: named.name }))]}
          onCommit={id => updateElement(element.id, { style: id === '' ? undefined : id }, LABEL)} />
      </Field>
      {fields.map(field => (
        <StyleMemberField key={field.member} field={field} own={own?.[field.member]} resolved={resolved[field.member]}
          marked={marked.has(field.member)} doc={doc}
          contrastWith={field.member === 'color' ? own?.background ?? resolved.background ?? undefined : undefined}
          onCommit={(value, mergeKey) => setMember(field.member, value, mergeKey)}
          onColour={colour => updateElementQuietly(element.id, { style: styleWithMember(doc, element, field.member, colour) }, LABEL)} />
      ))}
    </Section>
  );
}

interface MemberProps {
  field: StyleField;
  own: unknown;
  resolved: unknown;
  marked: boolean;
  doc: ReportDocument;
  contrastWith?: string;
  onCommit: (value: unknown, mergeKey?: string) => boolean;
  onColour: (colour: string | undefined) => string | undefined;
}

function StyleMemberField({ field, own, resolved, marked, doc, contrastWith, onCommit, onColour }: MemberProps) {
  const label = translate(field.labelKey);
  const markText = marked ? translate('rules.marked') : undefined;
  const { control } = field;
  const shown = own ?? resolved ?? STYLE_DEFAULTS[field.member];
  switch (control.type) {
    case 'colour':
      return (
        <GroupField label={label}>
          <ColourField value={own as string | undefined} resolved={(resolved ?? undefined) as string | undefined} contrastWith={contrastWith}
            marked={marked} styles={doc.styles} onCommit={onColour} label={label} />
        </GroupField>
      );
    case 'flag':
      return <CheckRow label={label} marked={markText}><FlagField checked={Boolean(shown)} onCommit={onCommit} /></CheckRow>;
    case 'choice':
      return (
        <Field label={label} marked={markText}>
          <ChoiceField value={String(shown)} onCommit={onCommit}
            choices={control.choices.map(choice => ({ value: choice.value, label: choice.labelKey ? translate(choice.labelKey) : choice.value }))} />
        </Field>
      );
    case 'number':
      return (
        <Field label={label} marked={markText}>
          <NumberField value={own as number | undefined} step={control.step} min={control.min} above={control.above}
            stepFrom={typeof shown === 'number' ? shown : undefined}
            placeholder={typeof shown === 'number' ? formatNumber(shown, locale.value) : ''}
            onCommit={onCommit} onClear={() => onCommit(undefined)} />
        </Field>
      );
    default:
      return null;
  }
}
