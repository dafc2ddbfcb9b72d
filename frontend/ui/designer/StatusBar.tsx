// The status bar: unsaved changes, how far saving has come, the page format and the page unit.

import { documentRevision, documentStore, saveState } from '../../bridge/session';
import { pageSizeMm } from '../../model';
import { translate } from '../i18n/translate';
import { formatName } from '../editor/names';

const timeOfDay = () => new Date().toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });

function saveText(state: string): string {
  if (state === 'saving' || state === 'pending') return translate('statusbar.saving');
  if (state === 'saved') return translate('statusbar.saved', { time: timeOfDay() });
  if (state === 'error') return translate('statusbar.saveFailed');
  return '';
}

export function StatusBar() {
  void documentRevision.value;
  const doc = documentStore.doc;
  const state = saveState.value;
  const size = doc ? pageSizeMm(doc.page) : undefined;
  return (
    <footer class="statusbar">
      <span class="status-item status-dirty" data-testid="dirty" data-dirty={String(documentStore.dirty)}
        title={documentStore.dirty ? translate('statusbar.dirty') : undefined}>
        {documentStore.dirty && <><span class="dirty-dot" aria-hidden="true" />{translate('statusbar.dirty')}</>}
      </span>
      <span class="status-item" data-testid="save-state" data-state={state} role="status">{saveText(state)}</span>
      <span class="status-spacer" />
      {doc && size && (
        <>
          <span class="status-item" title={translate('statusbar.pageSize')}>
            {formatName(doc)} · {translate(`statusbar.${doc.page.orientation}`)} · {Math.round(size.widthMm * 10) / 10} × {Math.round(size.heightMm * 10) / 10} mm
          </span>
          <span class="status-item">{translate('statusbar.unit')}: {doc.page.unit}</span>
        </>
      )}
    </footer>
  );
}
