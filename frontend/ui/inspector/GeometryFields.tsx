// Position and size of one element in the page's unit. Moving is "history.move", sizing "history.resize";
// arrow steps within one visit to a field make one undo step. A size of 0 is only allowed for a line,
// and never for both sides of it.

import type { ReportDocument, ReportElement } from '../../model';
import { translate } from '../i18n/translate';
import { refuseValue } from './edit';
import { updateElement } from './elementEdit';
import { Field } from './fields/Layout';
import { NumberField } from './fields/NumberField';
import { pixelsToUnit, unitToPixels } from './units';

const MEMBERS = ['x', 'y', 'w', 'h'] as const;

export function GeometryFields({ doc, element }: { doc: ReportDocument; element: ReportElement }) {
  const unit = doc.page.unit;
  const isLine = element.kind === 'line';
  const commit = (member: typeof MEMBERS[number], value: number, mergeKey: string) => {
    const px = unitToPixels(value, unit);
    const sizing = member === 'w' || member === 'h';
    // A typed size can still round to 0 pixels.
    const other = element[member === 'w' ? 'h' : 'w'];
    if (sizing && (isLine ? px === 0 && other === 0 : px <= 0)) { refuseValue(); return false; }
    return updateElement(element.id, { [member]: px }, sizing ? 'history.resize' : 'history.move', mergeKey);
  };
  return (
    <div class="insp-grid2">
      {MEMBERS.map(member => (
        <Field key={member} label={translate(`inspector.${member}`)} title={translate(`inspector.${member}Name`)}>
          <NumberField value={pixelsToUnit(element[member], unit)} unit={unit} testId={`inspector-${member}`}
            label={translate(`inspector.${member}Name`)}
            {...(member === 'w' || member === 'h' ? (isLine ? { min: 0 } : { above: 0 }) : {})}
            onCommit={(value, key) => commit(member, value, key)} />
        </Field>
      ))}
    </div>
  );
}
