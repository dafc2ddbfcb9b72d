// Help and About as sheets over the designer. Help explains the expression language (names, literals,
// templates, totals, operators, functions by group, error values) and lists the keyboard shortcuts;
// About names the version, the licence and the libraries used.

import { useEffect, useState } from 'preact/hooks';
import { createHttpDesktopApi } from '../../bridge/client';
import { ERROR_EXPLANATION_KEYS, ERROR_TEXTS } from '../../engine/expr';
import { shortcutHint } from '../canvas/shortcuts';
import { Dialog } from '../datapanel/Dialog';
import { CATALOGUE_GROUPS, catalogueGroup } from '../exprdialog/catalogue';
import { translate } from '../i18n/translate';
import { closeHelpScreen, openScreen } from './helpState';
import { LIBRARIES, OPERATOR_ROWS, SHORTCUTS } from './tables';
import '../datapanel/datapanel.css';
import './help.css';

const TEMPLATE_EXAMPLE = 'Page {PAGENUM} of {PAGECOUNT}';

function closeButton() {
  return <button type="button" class="dp-button is-primary" onClick={closeHelpScreen} data-testid="help-close">{translate('preview.close')}</button>;
}

function HelpSheet() {
  return (
    <Dialog title={translate('help.title')} onCancel={closeHelpScreen} actions={closeButton()} wide testId="help-screen">
      {/* Scrolled by keyboard too: the sheet is read, not filled in. */}
      <div class="help-body" tabIndex={0} role="region" aria-label={translate('help.title')}>
        <section>
          <h3>{translate('help.section.syntax')}</h3>
          <p>{translate('help.syntax.intro')}</p>
          <p>{translate('help.syntax.literals')}</p>
          <p>{translate('help.syntax.templates')} <code>{TEMPLATE_EXAMPLE}</code></p>
          <p>{translate('help.syntax.close')}</p>
          <p>{translate('help.syntax.aggregates')} ({translate('help.aggregateDetail')})</p>
        </section>
        <section>
          <h3>{translate('help.section.operators')}</h3>
          <ul class="help-operators">{OPERATOR_ROWS.map(row => <li key={row}><code>{row}</code></li>)}</ul>
        </section>
        <section>
          <h3>{translate('help.section.functions')}</h3>
          {CATALOGUE_GROUPS.map(group => (
            <div key={group}>
              <h4>{translate(`expr.group.${group}`)}</h4>
              <dl class="help-functions">
                {catalogueGroup(group).map(entry => (
                  <div key={entry.name}><dt><code>{entry.signature}</code></dt><dd>{translate(entry.descriptionKey)}</dd></div>
                ))}
              </dl>
            </div>
          ))}
        </section>
        <section>
          <h3>{translate('help.section.sentinels')}</h3>
          <dl class="help-functions" data-testid="help-sentinels">
            {ERROR_TEXTS.map(text => <div key={text}><dt><code>{text}</code></dt><dd>{translate(ERROR_EXPLANATION_KEYS[text])}</dd></div>)}
          </dl>
        </section>
        <section>
          <h3>{translate('help.section.shortcuts')}</h3>
          <table class="help-shortcuts" data-testid="help-shortcuts">
            <thead><tr><th>{translate('help.shortcuts.combo')}</th><th>{translate('help.shortcuts.action')}</th></tr></thead>
            <tbody>
              {SHORTCUTS.map(([combo, key]) => <tr key={combo}><td><kbd>{shortcutHint(combo)}</kbd></td><td>{translate(key)}</td></tr>)}
            </tbody>
          </table>
          <p>{translate('help.treeRoute')}</p>
        </section>
      </div>
    </Dialog>
  );
}

function AboutSheet() {
  const [version, setVersion] = useState('');
  useEffect(() => {
    void createHttpDesktopApi().ping().then(answer => { if (answer.ok) setVersion(answer.data.version); });
  }, []);
  return (
    <Dialog title={translate('about.title')} onCancel={closeHelpScreen} actions={closeButton()} testId="about-screen">
      <p class="about-name">{translate('app.name')}</p>
      <p data-testid="about-version">{translate('about.version')} {version}</p>
      <p>{translate('about.blurb')}</p>
      <p>{translate('about.licence')}</p>
      <h3>{translate('about.libraries')}</h3>
      <table class="help-shortcuts" data-testid="about-libraries">
        <tbody>{LIBRARIES.map(([name, licence]) => <tr key={name}><td>{name}</td><td>{licence}</td></tr>)}</tbody>
      </table>
    </Dialog>
  );
}

/** Whichever sheet is open. F1 is heard by the loader in front of it, which stays mounted: a second
 * registration of the same listener here would take the loader's away when the sheet closes. */
export function HelpScreens() {
  if (openScreen.value === 'help') return <HelpSheet />;
  if (openScreen.value === 'about') return <AboutSheet />;
  return null;
}
