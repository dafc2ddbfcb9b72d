// The document's properties, shown when nothing is selected and no band is active: its name, the page
// (format, orientation, custom size, margins, unit) and the watermark. Every change is one command.

import type { Page, PagePatch, ReportDocument, Watermark } from '../../model';
import { ColourField } from '../colour/ColourField';
import { translate } from '../i18n/translate';
import { applyEdit, dispatchEdit } from './edit';
import { ChoiceField, FlagField } from './fields/ChoiceField';
import { CheckRow, Field, GroupField, Section } from './fields/Layout';
import { NumberField } from './fields/NumberField';
import { TextField } from './fields/TextField';
import { paperName } from '../editor/names';
import { formatPatch } from './pageEdits';

// What a watermark member looks like while the document leaves it out; the print uses the same values.
const WATERMARK_DEFAULTS = {
  fontFamily: 'Arial', fontSize: 96, bold: true, italic: false, color: '#808080', opacity: 0.3, rotation: -45, placement: 'behind',
} as const;

const FORMATS = ['a4', 'a5', 'letter', 'custom'] as const;
const MARGINS = [['top', 'inspector.marginTop'], ['right', 'inspector.marginRight'], ['bottom', 'inspector.marginBottom'], ['left', 'inspector.marginLeft']] as const;

// Each locale with how it writes 1234.5, so the choice shows its effect.
const LOCALE_SAMPLES = [['nl-NL', '1.234,5'], ['en-GB', '1,234.5'], ['fr-FR', '1\u202f234,5']] as const;

const updatePage = (patch: PagePatch, labelKey: string, mergeKey?: string) => applyEdit('page.update', { patch }, labelKey, mergeKey);

export function DocumentInspector({ doc }: { doc: ReportDocument }) {
  const { page } = doc;
  const unit = page.unit;
  return (
    <div class="insp" data-testid="inspector-document">
      <Section title={translate('inspector.document')}>
        <Field label={translate('inspector.name')}>
          <TextField value={doc.meta.name} testId="inspector-doc-name"
            onCommit={(name, key) => applyEdit('meta.update', { name: name.trim() }, 'inspector.name', key)} />
        </Field>
        <Field label={translate('inspector.locale')} wide>
          <select value={doc.locale ?? ''} data-testid="inspector-doc-locale"
            onChange={event => applyEdit('locale.set', { locale: event.currentTarget.value || null }, 'inspector.locale')}>
            <option value="">{translate('inspector.locale.none')}</option>
            {LOCALE_SAMPLES.map(([locale, sample]) => <option key={locale} value={locale}>{`${locale} (${sample})`}</option>)}
          </select>
        </Field>
      </Section>
      <Section title={translate('inspector.pageFormat')}>
        <Field label={translate('inspector.pageFormat')}>
          <ChoiceField value={page.format} testId="inspector-page-format"
            choices={FORMATS.map(format => ({ value: format, label: paperName(format) }))}
            onCommit={format => updatePage(formatPatch(page, format as Page['format']), 'inspector.pageFormat')} />
        </Field>
        <Field label={translate('inspector.orientation')}>
          <ChoiceField value={page.orientation}
            choices={(['portrait', 'landscape'] as const).map(value => ({ value, label: translate(`inspector.${value}`) }))}
            onCommit={orientation => updatePage({ orientation: orientation as Page['orientation'] }, 'inspector.orientation')} />
        </Field>
        {page.format === 'custom' && (['widthMm', 'heightMm'] as const).map(member => (
          <Field key={member} label={translate(`inspector.${member}`)}>
            <NumberField value={page[member]} min={12} max={2160} unit="mm"
              onCommit={(value, key) => updatePage({ [member]: value }, `inspector.${member}`, key)} />
          </Field>
        ))}
        {MARGINS.map(([side, labelKey]) => (
          <Field key={side} label={translate(labelKey)}>
            <NumberField value={page.margins[side]} min={0} unit={unit}
              onCommit={(value, key) => updatePage({ margins: { [side]: value } }, labelKey, key)} />
          </Field>
        ))}
        {/* The unit cannot change without converting every length, which the document refuses; it is shown only. */}
        <Field label={translate('statusbar.unit')}>
          <output class="insp-static" data-testid="inspector-unit">{unit}</output>
        </Field>
      </Section>
      <WatermarkSection doc={doc} />
    </div>
  );
}

function WatermarkSection({ doc }: { doc: ReportDocument }) {
  const mark = doc.page.watermark;
  const label = 'inspector.watermark';
  // An empty text removes the watermark; the other members only exist alongside a text.
  const setText = (text: string, key: string) =>
    updatePage({ watermark: text.trim() === '' ? null : { ...mark, text } }, label, key);
  const set = (patch: Partial<Watermark>, key?: string) => mark !== undefined && updatePage({ watermark: { ...mark, ...patch } }, label, key);
  const shown = <K extends keyof typeof WATERMARK_DEFAULTS>(member: K) => mark?.[member] ?? WATERMARK_DEFAULTS[member];
  return (
    <Section title={translate('inspector.watermark')}>
      <Field label={translate('inspector.watermarkText')}>
        <TextField value={mark?.text ?? ''} onCommit={setText} testId="inspector-watermark-text" />
      </Field>
      {mark && <>
        <Field label={translate('inspector.watermarkFont')}>
          <ChoiceField value={shown('fontFamily')} choices={['Arial', 'Times New Roman', 'Courier New'].map(value => ({ value, label: value }))}
            onCommit={fontFamily => set({ fontFamily: fontFamily as Watermark['fontFamily'] })} />
        </Field>
        <Field label={translate('inspector.watermarkSize')}>
          <NumberField value={shown('fontSize')} above={0} onCommit={(fontSize, key) => set({ fontSize }, key)} />
        </Field>
        <CheckRow label={translate('inspector.watermarkBold')}>
          <FlagField checked={shown('bold')} onCommit={bold => set({ bold })} />
        </CheckRow>
        <CheckRow label={translate('inspector.watermarkItalic')}>
          <FlagField checked={shown('italic')} onCommit={italic => set({ italic })} />
        </CheckRow>
        <GroupField label={translate('inspector.watermarkColor')}>
          <ColourField value={mark.color} resolved={WATERMARK_DEFAULTS.color} styles={doc.styles}
            onCommit={color => dispatchEdit('page.update', { patch: { watermark: { ...mark, color } } }, label)} />
        </GroupField>
        <Field label={translate('inspector.watermarkOpacity')}>
          <NumberField value={shown('opacity')} min={0} max={1} step={0.05} onCommit={(opacity, key) => set({ opacity }, key)} />
        </Field>
        <Field label={translate('inspector.watermarkRotation')}>
          <NumberField value={shown('rotation')} min={-180} max={180} step={5} onCommit={(rotation, key) => set({ rotation }, key)} />
        </Field>
        <Field label={translate('inspector.watermarkPlacement')}>
          <ChoiceField value={shown('placement')}
            choices={[{ value: 'behind', label: translate('inspector.watermarkBehind') }, { value: 'front', label: translate('inspector.watermarkFront') }]}
            onCommit={placement => set({ placement: placement as Watermark['placement'] })} />
        </Field>
      </>}
    </Section>
  );
}
