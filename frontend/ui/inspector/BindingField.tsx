// The field a text element shows when it has no text of its own: chosen from the fields of the report's
// datasets, so a binding always names a field that exists. The dataset is written only when it is not
// the one the band already uses. When the element has its own text, that text wins, and a note says so.

import { useState } from 'preact/hooks';
import type { Band, Binding, ReportDocument, ReportElement } from '../../model';
import { translate } from '../i18n/translate';
import { updateElement } from './elementEdit';
import { Field } from './fields/Layout';

const SEPARATOR = '\u0000';

export function BindingField({ doc, band, element }: { doc: ReportDocument; band: Band; element: ReportElement }) {
  const [generation, setGeneration] = useState(0);
  const bandDataset = band.dataset ?? doc.datasets[0]?.id;
  const binding = element.binding;
  const current = binding ? (binding.dataset ?? bandDataset) + SEPARATOR + binding.field : '';

  const commit = (choice: string) => {
    const [dataset, field] = choice.split(SEPARATOR) as [string, string];
    const next: Binding | undefined = choice === '' ? undefined : dataset === bandDataset ? { field } : { dataset, field };
    if (!updateElement(element.id, { binding: next }, 'history.batchUpdate')) setGeneration(generation + 1);
  };

  const hidden = binding && element.kind === 'text' && (element.props.text ?? '') !== '';
  return (
    <>
    <Field label={translate('inspector.binding')}>
      <select key={generation} value={current} data-testid="inspector-binding" onChange={event => commit(event.currentTarget.value)}>
        <option value="">—</option>
        {doc.datasets.map(dataset => (
          <optgroup key={dataset.id} label={dataset.name}>
            {dataset.fields.map(field => (
              <option key={field.id} value={dataset.id + SEPARATOR + field.id}>{field.label ?? field.id}</option>
            ))}
          </optgroup>
        ))}
      </select>
    </Field>
    {hidden && (
      <p class="rules-hint" role="note" data-testid="inspector-binding-note">
        {translate('inspector.bindingOverridden', { field: binding.field })}
      </p>
    )}
    </>
  );
}
