// The reports tab: the filtered and ordered cards of the stored reports, or the text for an empty list.

import { openDocId } from '../../bridge/session';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import type { Library } from './library';
import { LibraryCard } from './LibraryCard';
import { isNarrowed, nameCompare, visibleRecords } from './visibleLists';

function savedAtText(savedAt: string, language: string): string {
  const time = Date.parse(savedAt);
  return Number.isFinite(time) ? new Intl.DateTimeFormat(language, { dateStyle: 'medium', timeStyle: 'short' }).format(time) : '';
}

export function ReportsTab({ library }: { library: Library }) {
  const { state } = library;
  const records = state.records.value;
  if (!records) return null;
  const shown = visibleRecords(records, { query: state.query.value, formats: state.formats.value, sort: state.sort.value },
    nameCompare(locale.value));

  if (shown.length === 0) {
    if (isNarrowed(state.query.value, state.formats.value)) return <p class="library-empty">{translate('library.noMatch')}</p>;
    return (
      <div class="library-empty">
        <p>{translate('library.empty')}</p>
        <button type="button" class="library-button" onClick={library.newReport}>{translate('library.emptyNew')}</button>
        <button type="button" class="library-button" onClick={() => void library.importReport()}>{translate('library.emptyImport')}</button>
      </div>
    );
  }

  return (
    <ul class="library-grid" data-testid="library-reports">
      {shown.map(record => (
        <LibraryCard key={record.id} testId="library-card" id={record.id} name={record.name} current={record.id === openDocId.value}
          detail={savedAtText(record.savedAt, locale.value)} thumb={state.thumbs.value.get(record.id)}
          onOpen={() => void library.openRecord(record.id)}
          onRename={name => void library.renameRecord(record.id, name)}
          actions={[
            { key: 'duplicate', label: translate('library.duplicate'), run: () => void library.duplicateRecord(record.id) },
            { key: 'delete', label: translate('library.delete'), run: () => void library.deleteRecord(record.id) },
          ]} />
      ))}
    </ul>
  );
}
