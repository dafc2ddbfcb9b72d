// One dataset in the panel: a row that folds its fields open, with its kind, row count and actions; the
// fields below can be dragged onto a band or clicked to bind them to the selected element.

import { useEffect, useRef, useState } from 'preact/hooks';
import type { Dataset } from '../../model';
import { MenuButton, type MenuItem } from '../designer/MenuButton';
import { translate, translateCount } from '../i18n/translate';
import { bindFromPanel, fieldByKeyboard } from './bindActions';
import { exportDatasetCsv, refreshDataset, refreshing, refreshText, removeDatasetWithUndo, renameDataset } from './datasetActions';
import { showDialog } from './dialogs';
import { refreshingSql, refreshSqlDataset } from './sqlActions';
import { startFieldDrag } from './dragData';
import { TypeIcon } from './TypeIcon';

interface Props {
  dataset: Dataset;
  locked: boolean;
  /** The field bound to the selected element, when it is one of this dataset's. */
  boundField: string | undefined;
}

export function DatasetItem({ dataset, locked, boundField }: Props) {
  const [open, setOpen] = useState(true);
  const [renaming, setRenaming] = useState(false);
  const page = refreshing.value.get(dataset.id);
  const isRest = dataset.source?.kind === 'rest';
  const isSql = dataset.source?.kind === 'sql';

  const items: MenuItem[] = [
    { label: translate('data.cached'), run: () => showDialog({ kind: 'grid', datasetId: dataset.id }) },
    { label: translate('data.exportCsv'), run: () => void exportDatasetCsv(dataset) },
    ...(locked ? [] : [
      { label: translate('library.rename'), run: () => setRenaming(true) },
      ...(isRest ? [
        { label: translate('data.refreshSource'), disabled: page !== undefined, run: () => void refreshDataset(dataset.id) },
        { label: translate('data.editSource'), run: () => showDialog({ kind: 'rest', datasetId: dataset.id }) },
      ] : []),
      ...(isSql ? [{
        label: translate('data.refreshSource'), disabled: refreshingSql.value.has(dataset.id), run: () => void refreshSqlDataset(dataset.id),
      }] : []),
      { label: translate('data.removeDataset'), run: () => removeDatasetWithUndo(dataset.id) },
    ]),
  ];

  return (
    <li class="dp-dataset" data-dataset={dataset.id}>
      <div class="dp-dataset-head">
        {renaming ? <RenameField name={dataset.name} onDone={name => {
          setRenaming(false);
          if (name !== undefined && name.trim() !== '' && name.trim() !== dataset.name) renameDataset(dataset.id, name);
        }} /> : (
          <button type="button" class="dp-toggle" aria-expanded={open} onClick={() => setOpen(!open)}
            title={dataset.fetchedAt ? translate('data.lastFetched', { when: new Date(dataset.fetchedAt).toLocaleString() }) : undefined}>
            <span class="dp-caret" aria-hidden="true">{open ? '▾' : '▸'}</span>
            <span class="dp-dataset-name">{dataset.name}</span>
          </button>
        )}
        <span class="dp-kind">{translate(`dskind.${dataset.kind}`)}</span>
        <MenuButton label={`${dataset.name}: ${translate('data.manage')}`} items={items} class="tool dp-more" testId="dataset-menu">
          <span aria-hidden="true">⋯</span>
        </MenuButton>
      </div>
      <div class="dp-dataset-meta">
        {page !== undefined ? refreshText(page) : translateCount('data.datasetRows', dataset.rows.length)}
      </div>
      {open && (
        <ul class="dp-fields" aria-label={dataset.name}>
          {dataset.fields.map(field => (
            <li key={field.id}>
              <button type="button" class={field.id === boundField ? 'dp-field is-bound' : 'dp-field'} draggable
                aria-pressed={field.id === boundField} title={translate('data.chipDragHint')} data-field={field.id}
                onDragStart={event => startFieldDrag(event, dataset.id, field.id)} onClick={() => bindFromPanel(dataset, field)}
                onKeyDown={event => {
                  if (event.key !== 'Enter') return;
                  event.preventDefault();
                  fieldByKeyboard(dataset, field);
                }}>
                <TypeIcon type={field.type} />
                <span class="dp-field-name">{field.label || field.id}</span>
                {field.label && field.label !== field.id && <span class="dp-field-id">{field.id}</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
    </li>
  );
}

// Enter or leaving the field keeps the name, Escape drops it; only the first of these counts.
function RenameField({ name, onDone }: { name: string; onDone(name: string | undefined): void }) {
  const [text, setText] = useState(name);
  const input = useRef<HTMLInputElement>(null);
  const finished = useRef(false);
  useEffect(() => { input.current?.select(); }, []);
  const finish = (value: string | undefined) => {
    if (finished.current) return;
    finished.current = true;
    onDone(value);
  };
  return (
    <input ref={input} class="dp-rename" value={text} aria-label={translate('library.rename')}
      onInput={event => setText(event.currentTarget.value)} onBlur={() => finish(text)}
      onKeyDown={event => {
        if (event.key === 'Enter') finish(text);
        if (event.key === 'Escape') { event.stopPropagation(); finish(undefined); }
      }} />
  );
}
