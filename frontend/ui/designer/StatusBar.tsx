// The status bar: unsaved changes, how far saving has come (or, where saving waits for the user, that
// Ctrl+S saves), the pointer over the page and the selection count, the page format and the page unit.

import { effect, signal } from '@preact/signals';
import { documentRevision, documentStore, saveState } from '../../bridge/session';
import { pageSizeMm } from '../../model';
import { locale } from '../i18n/locale';
import { labelled, translate } from '../i18n/translate';
import { cursor, selection } from '../editor/editorStore';
import { formatName } from '../editor/names';
import { shortcutHint } from '../canvas/shortcuts';
import { nativeStatusBarProps } from '../../bridge/nativeStatusBar';
import { cursorReadout, saveReadout, type SaveReadout } from './statusReadouts';

/** When the report was last saved: the moment the save state became "saved", not when the bar redrew. */
const savedAt = signal(new Date());
effect(() => {
  if (saveState.value === 'saved') savedAt.value = new Date();
});

const timeOfDay = (at: Date) => at.toLocaleTimeString(locale.value, { hour: '2-digit', minute: '2-digit' });

function saveText(message: SaveReadout['message']): string {
  if (message === 'saving') return translate('statusbar.saving');
  if (message === 'saved') return translate('statusbar.saved', { time: timeOfDay(savedAt.value) });
  if (message === 'failed') return translate('statusbar.saveFailed');
  if (message === 'saveHint') return shortcutHint(translate('statusbar.saveHint'));
  return '';
}

export function StatusBar() {
  void documentRevision.value;
  const doc = documentStore.doc;
  const state = saveState.value;
  // The data-locked designer saves only on request.
  const readout = saveReadout(state, documentStore.dirty, documentStore.dataLocked);
  const size = doc ? pageSizeMm(doc.page) : undefined;
  return (
    <footer class="statusbar" {...nativeStatusBarProps}>
      <span class="status-item status-dirty" data-testid="dirty" data-dirty={String(readout.unsaved)}
        title={readout.unsaved ? translate('statusbar.dirty') : undefined}>
        {readout.unsaved && <><span class="dirty-dot" aria-hidden="true" />{translate('statusbar.dirty')}</>}
      </span>
      <span class="status-item" data-testid="save-state" data-state={state} role="status">{saveText(readout.message)}</span>
      <span class="status-spacer" />
      {doc && cursor.value && (
        <span class="status-item" data-testid="status-cursor">
          {labelled(translate('statusbar.cursor'), cursorReadout(cursor.value, doc.page.unit, locale.value))}
        </span>
      )}
      {selection.value.length > 0 && (
        <span class="status-item" data-testid="status-selected">{translate('statusbar.selected', { n: selection.value.length })}</span>
      )}
      {doc && size && (
        <>
          <span class="status-item" title={translate('statusbar.pageSize')}>
            {formatName(doc)} · {translate(`statusbar.${doc.page.orientation}`)} · {Math.round(size.widthMm * 10) / 10} × {Math.round(size.heightMm * 10) / 10} mm
          </span>
          <span class="status-item">{labelled(translate('statusbar.unit'), doc.page.unit)}</span>
        </>
      )}
    </footer>
  );
}
