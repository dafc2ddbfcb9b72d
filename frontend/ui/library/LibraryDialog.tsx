// The report library dialog: header actions, the two tabs, search, sort and format chips above the
// cards. Escape closes it; search, sort, filters and tab stay for the next time it opens.

import { useEffect, useRef } from 'preact/hooks';
import type { PageFormat } from '../../model';
import { translate } from '../i18n/translate';
import type { Library } from './library';
import { ReportsTab } from './ReportsTab';
import { TemplatesTab } from './TemplatesTab';
import type { LibraryTab, SortOrder } from './types';
import { formatChips } from './visibleLists';
import './library.css';

const TABS: LibraryTab[] = ['reports', 'templates'];

const toggled = (formats: PageFormat[], format: PageFormat) =>
  (formats.includes(format) ? formats.filter(active => active !== format) : [...formats, format]);

export function LibraryDialog({ library, embed }: { library: Library; embed: boolean }) {
  const { state } = library;
  const search = useRef<HTMLInputElement>(null);
  const open = state.open.value;
  useEffect(() => { if (open) search.current?.focus(); }, [open]);
  if (!open) return null;
  const chips = formatChips(state.records.value ?? []);

  return (
    <div class="library-backdrop" onKeyDown={event => { if (event.key === 'Escape') library.closeLibrary(); }}
      onMouseDown={event => { if (event.target === event.currentTarget) library.closeLibrary(); }}>
      <section class="library-dialog" role="dialog" aria-modal="true" aria-labelledby="library-title" data-testid="library-dialog">
        <header class="library-head">
          <div class="library-title">
            <h2 id="library-title">{translate('library.title')}</h2>
            <p>{translate('library.intro')}</p>
          </div>
          <button type="button" class="library-button is-primary" onClick={library.newReport} data-testid="library-new">
            {translate('library.new')}
          </button>
          <button type="button" class="library-button" onClick={() => void library.importReport()} data-testid="library-import">
            {translate('library.import')}
          </button>
          <button type="button" class="library-button" onClick={() => void library.duplicateOpen()} data-testid="library-duplicate-open">
            {translate('library.duplicate')}
          </button>
          <button type="button" class="library-button" onClick={library.closeLibrary} data-testid="library-close">
            {translate('library.close')}
          </button>
        </header>

        <div class="library-bar">
          <div class="library-tabs" role="tablist">
            {TABS.map(tab => (
              <button key={tab} type="button" role="tab" aria-selected={state.tab.value === tab} data-testid={`library-tab-${tab}`}
                onClick={() => { state.tab.value = tab; }}>{translate(`library.tab.${tab}`)}</button>
            ))}
          </div>
          <input ref={search} type="search" class="library-search" placeholder={translate('library.search')}
            aria-label={translate('library.search')} value={state.query.value} data-testid="library-search"
            onInput={event => { state.query.value = (event.target as HTMLInputElement).value; }} />
          <label class="library-sort">
            {translate('library.sort')}
            <select value={state.sort.value} data-testid="library-sort"
              onChange={event => { state.sort.value = (event.target as HTMLSelectElement).value as SortOrder; }}>
              <option value="recent">{translate('library.sort.recent')}</option>
              <option value="name">{translate('library.sort.name')}</option>
            </select>
          </label>
          {state.tab.value === 'reports' && chips.length > 0 && (
            <div class="library-chips" role="group" aria-label={translate('library.filter.format')}>
              {chips.map(format => (
                <button key={format} type="button" aria-pressed={state.formats.value.includes(format)} data-testid="library-chip"
                  onClick={() => { state.formats.value = toggled(state.formats.value, format); }}>{format.toUpperCase()}</button>
              ))}
            </div>
          )}
        </div>

        <div class="library-body" role="tabpanel">
          {state.tab.value === 'reports' ? <ReportsTab library={library} /> : <TemplatesTab library={library} embed={embed} />}
        </div>
      </section>
    </div>
  );
}
