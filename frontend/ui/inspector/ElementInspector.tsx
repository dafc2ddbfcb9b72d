// One selected element: its name, position and size, flags, the props of its kind, its style, its
// binding or image, and its conditional-style rules judged on the example row.

import type { Band, ReportDocument, ReportElement } from '../../model';
import { translate } from '../i18n/translate';
import { RulesSection } from '../rules/RulesSection';
import { BindingField } from './BindingField';
import { updateElement } from './elementEdit';
import { FlagField } from './fields/ChoiceField';
import { Field, Section } from './fields/Layout';
import { TextField } from './fields/TextField';
import { GeometryFields } from './GeometryFields';
import { ImageField } from './ImageField';
import { PropsSection } from './PropsSection';
import { StyleSection } from './StyleSection';

const FLAGS = [['visible', 'inspector.visible'], ['locked', 'inspector.locked']] as const;

export function ElementInspector({ doc, band, element }: { doc: ReportDocument; band: Band; element: ReportElement }) {
  return (
    <div class="insp" data-testid="inspector-element" data-element-id={element.id}>
      <Section title={element.name || element.id}>
        <Field label={translate('inspector.name')}>
          <TextField value={element.name ?? ''} placeholder={element.id} testId="inspector-element-name"
            onCommit={(name, key) => updateElement(element.id, { name: name.trim() === '' ? undefined : name }, 'history.batchUpdate', key)} />
        </Field>
        <GeometryFields doc={doc} element={element} />
        <div class="insp-flags">
          {FLAGS.map(([flag, key]) => (
            <label key={flag} class="insp-flag">
              <FlagField checked={element[flag]} testId={`inspector-${flag}`}
                onCommit={checked => updateElement(element.id, { [flag]: checked }, 'history.style')} />
              {translate(key)}
            </label>
          ))}
        </div>
      </Section>
      <PropsSection doc={doc} band={band} element={element}>
        {element.kind === 'image' && <ImageField doc={doc} element={element} />}
        {element.kind === 'text' && <BindingField doc={doc} band={band} element={element} />}
      </PropsSection>
      {element.kind !== 'image' && <StyleSection doc={doc} element={element} />}
      <RulesSection document={doc} element={element} band={band} />
    </div>
  );
}
