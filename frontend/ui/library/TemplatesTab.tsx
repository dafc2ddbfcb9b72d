// The templates tab: the built-in starters first, then the user's own templates. In embed mode the
// user templates are the shell's and can only be opened.

import { STARTERS, starterTitleKey } from '../../templates/starters';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import type { Library } from './library';
import { LibraryCard, type CardAction } from './LibraryCard';
import { starterKey } from './libraryState';
import { nameCompare, offeredStarters, visibleStarters, visibleTemplates } from './visibleLists';

export function TemplatesTab({ library, embed }: { library: Library; embed: boolean }) {
  const { state } = library;
  const starters = visibleStarters(offeredStarters(STARTERS, embed), state.query.value, starter => translate(starterTitleKey(starter.id)));
  const templates = visibleTemplates(state.templates.value ?? [], { query: state.query.value, sort: state.sort.value },
    nameCompare(locale.value));

  const userActions = (id: string): CardAction[] => (embed ? [] : [
    { key: 'export', label: translate('library.exportTemplate'), run: () => void library.exportTemplate(id) },
    { key: 'delete', label: translate('library.delete'), run: () => void library.deleteTemplate(id) },
  ]);

  return (
    <div class="library-templates">
      <ul class="library-grid" data-testid="library-starters">
        {starters.map(starter => (
          <LibraryCard key={starter.id} testId="library-starter" id={starter.id} name={translate(starterTitleKey(starter.id))}
            badge={translate('library.starter.builtin')} openOnClick thumb={state.templateThumbs.value.get(starterKey(starter.id))}
            onOpen={() => void library.openStarter(starter.id)} />
        ))}
      </ul>
      <div class="library-section-head">
        <h3>{translate('library.userTemplates')}</h3>
        {!embed && (
          <>
            <button type="button" class="library-button" onClick={() => void library.saveAsTemplate()} data-testid="library-save-template">
              {translate('library.saveAsTemplate')}
            </button>
            <button type="button" class="library-button" onClick={() => void library.importTemplate()} data-testid="library-import-template">
              {translate('library.tpl.import')}
            </button>
          </>
        )}
      </div>
      <ul class="library-grid" data-testid="library-user-templates">
        {templates.map(template => (
          <LibraryCard key={template.id} testId="library-template" id={template.id} name={template.name} openOnClick
            thumb={state.templateThumbs.value.get(template.id)} onOpen={() => void library.openTemplate(template.id)}
            onRename={embed ? undefined : name => void library.renameTemplate(template.id, name)} actions={userActions(template.id)} />
        ))}
      </ul>
    </div>
  );
}
