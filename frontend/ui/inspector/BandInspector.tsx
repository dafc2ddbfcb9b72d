// The active band's properties, shown when no element is selected: its height in the page's unit, its
// flags, its print condition and, for a group band, the expression it groups by.

import type { Band, GroupSort, ReportDocument } from '../../model';
import { bandTitle } from '../editor/names';
import { translate } from '../i18n/translate';
import { suggestionContext } from '../suggest/suggestions';
import { applyEdit } from './edit';
import { FlagField } from './fields/ChoiceField';
import { exampleRow } from '../exprdialog/example';
import { ExpressionField } from '../exprdialog/ExpressionField';
import { CheckRow, Field, GroupField, Section } from './fields/Layout';
import { NumberField } from './fields/NumberField';
import { pixelsToUnit, unitToPixels } from './units';

const FLAGS = [
  ['visible', 'inspector.visible'], ['keepTogether', 'inspector.keepTogether'],
  ['pageBreakBefore', 'inspector.pageBreakBefore'], ['pageBreakAfter', 'inspector.pageBreakAfter'],
] as const;

const GROUP_SORTS: readonly GroupSort[] = ['none', 'asc', 'desc'];

export function BandInspector({ doc, band }: { doc: ReportDocument; band: Band }) {
  const unit = doc.page.unit;
  const update = (patch: Partial<Band>, labelKey: string, mergeKey?: string) =>
    applyEdit('band.update', { bandId: band.id, patch }, labelKey, mergeKey);
  const context = suggestionContext(doc, undefined, band);
  return (
    <div class="insp" data-testid="inspector-band">
      <Section title={bandTitle(band)}>
        <Field label={translate('inspector.height')} title={translate('band.heightHint')}>
          <NumberField value={pixelsToUnit(band.height, unit)} above={0} unit={unit} testId="inspector-band-height"
            onCommit={(value, key) => update({ height: unitToPixels(value, unit) }, 'history.bandHeight', key)} />
        </Field>
        {FLAGS.map(([flag, labelKey]) => (
          <CheckRow key={flag} label={translate(labelKey)}>
            <FlagField checked={band[flag]} testId={`inspector-band-${flag}`} onCommit={checked => update({ [flag]: checked }, 'history.style')} />
          </CheckRow>
        ))}
        <GroupField label={translate('band.printWhen')} title={translate('band.printWhenHint')} wide>
          <ExpressionField value={band.printWhen ?? ''} mode="plain" context={context} label={translate('band.printWhen')}
            testId="inspector-band-print-when" titleKey="expr.conditionTitle" example={exampleRow(doc, undefined, band)}
            onCommit={printWhen => update({ printWhen }, 'history.bandPrintWhen')} />
        </GroupField>
        {band.group && (
          <GroupField label={translate('group.by')} title={translate('group.byField')} wide>
            <ExpressionField value={band.group.by} mode="plain" context={context} label={translate('group.by')}
              testId="inspector-group-by" titleKey="expr.dialogTitle" example={exampleRow(doc, undefined, band)}
              onCommit={by => applyEdit('group.update', { pairId: band.group!.pairId, patch: { by } }, 'history.updateGroup')} />
          </GroupField>
        )}
        {band.group && (
          <Field label={translate('group.sort')}>
            <select value={band.group.sort ?? 'none'} data-testid="inspector-group-sort"
              onChange={event => applyEdit('group.update', { pairId: band.group!.pairId, patch: { sort: event.currentTarget.value as GroupSort } }, 'history.updateGroup')}>
              {GROUP_SORTS.map(sort => <option key={sort} value={sort}>{translate(`group.sort.${sort}`)}</option>)}
            </select>
          </Field>
        )}
      </Section>
    </div>
  );
}
