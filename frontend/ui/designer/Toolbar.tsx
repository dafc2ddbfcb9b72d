// The designer's toolbar: report actions on the left (new, save, export, undo and redo with the recent
// steps, preview), view settings on the right (zoom, theme, language). Every button has a tooltip with
// its shortcut where it has one. On a narrow window the less used groups move into an overflow menu.

import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { runNewDocAction } from '../../bridge/hooks';
import { railLeftCollapsed, railRightCollapsed } from '../../bridge/prefs';
import { runSaveAction } from '../../bridge/saveAction';
import { documentRevision, documentStore } from '../../bridge/session';
import { setTheme, theme } from '../../bridge/theme';
import { openPreview } from '../../preview';
import { LANGUAGES, locale, setLocale } from '../i18n/locale';
import { labelled, translate } from '../i18n/translate';
import { pageLibrary } from '../library';
import { CanvasArrangeBar } from './CanvasArrangeBar';
import { canvasZoom, zoomCanvasIn, zoomCanvasOut, zoomCanvasReset } from './designerView';
import { exportMenuItems, type ExportOutcome } from './exportActions';
import { Icon, type IconName } from './Icon';
import { MenuButton } from './MenuButton';
import { FoldButton } from './Rail';
import { shortcutHint } from '../canvas/shortcuts';
import { openAbout, openHelp } from '../help/helpState';
import { showToast } from './toasts';
import { OverflowMenu } from './OverflowMenu';
import { stepLabelNow } from './stepLabels';
import { useGiveWayCount } from './toolbarOverflow';

const HISTORY_SHOWN = 10;
const THEMES = ['light', 'dark', 'system'] as const;

function tip(key: string, shortcut?: string): string {
  return shortcut ? `${translate(key)} (${shortcutHint(shortcut)})` : translate(key);
}

function ToolButton({ icon, label, title, onClick, disabled, testId, text }: {
  icon: IconName; label: string; title?: string; onClick(): void; disabled?: boolean; testId?: string; text?: boolean;
}) {
  return (
    <button type="button" class={text ? 'tool tool-text' : 'tool'} title={title ?? label} aria-label={label}
      disabled={disabled} onClick={onClick} data-testid={testId}>
      <Icon name={icon} />
      {text && <span>{label}</span>}
    </button>
  );
}

function Picker({ icon, label, value, options, onPick, testId }: {
  icon: IconName; label: string; value: string; options: ReadonlyArray<[string, string]>; onPick(value: string): void; testId: string;
}) {
  return (
    <label class="picker" title={label}>
      <Icon name={icon} />
      <select aria-label={label} value={value} data-testid={testId} onChange={event => onPick((event.target as HTMLSelectElement).value)}>
        {options.map(([option, text]) => <option key={option} value={option}>{text}</option>)}
      </select>
    </label>
  );
}

const report = (outcome: ExportOutcome | undefined) => { if (outcome) showToast(outcome.kind, outcome.text); };

/** The zoom steps and fit width; one of the groups that give way into the overflow menu. */
function ZoomGroup({ onFitWidth }: { onFitWidth(): void }) {
  return (
    <div class="toolbar-group" aria-label={translate('toolbar.zoom')} role="group">
      <ToolButton icon="minus" label={translate('toolbar.zoomOut')} title={tip('toolbar.zoomOut', 'Ctrl+-')} onClick={zoomCanvasOut} />
      {/* The name holds the shown percentage, so speech and sight agree. */}
      <button type="button" class="tool zoom-value" title={tip('toolbar.zoomReset', 'Ctrl+0')}
        aria-label={`${Math.round(canvasZoom.value * 100)}%, ${translate('toolbar.zoomReset')}`}
        onClick={zoomCanvasReset} data-testid="zoom-value">{Math.round(canvasZoom.value * 100)}%</button>
      <ToolButton icon="plus" label={translate('toolbar.zoomIn')} title={tip('toolbar.zoomIn', 'Ctrl+=')} onClick={zoomCanvasIn} />
      <ToolButton icon="fitWidth" label={translate('toolbar.zoomFitWidth')} onClick={onFitWidth} />
    </div>
  );
}

/** Theme, language, Help and About. */
function SettingsGroup() {
  return (
    <div class="toolbar-group">
      <Picker icon="theme" label={translate('toolbar.theme')} value={theme.value} testId="theme-picker" onPick={setTheme}
        options={THEMES.map(value => [value, translate(`theme.${value}`)])} />
      <Picker icon="language" label={translate('toolbar.locale')} value={locale.value} testId="locale-picker" onPick={setLocale}
        options={LANGUAGES.map(value => [value, translate(`locale.${value}`)])} />
      <ToolButton icon="help" label={translate('toolbar.help')} title={tip('toolbar.help', 'F1')} onClick={openHelp} testId="toolbar-help" />
      <ToolButton icon="about" label={translate('toolbar.about')} onClick={openAbout} testId="toolbar-about" />
    </div>
  );
}

// The groups that give way when the bar is too narrow, first to go first; the bar shows them in the order
// of GROUPS_ON_BAR. The product's name goes first: the report's name beside it says more.
const GIVE_WAY = ['brand', 'settings', 'zoom', 'arrange'] as const;
type GiveWay = typeof GIVE_WAY[number];

export function Toolbar({ onFitWidth }: { onFitWidth(): void }) {
  void documentRevision.value;
  const doc = documentStore.doc;
  const steps = documentStore.undoLabels.slice(0, HISTORY_SHOWN).map(stepLabelNow);
  const bar = useRef<HTMLDivElement>(null);
  const given = useGiveWayCount(bar, GIVE_WAY.length, locale.value);
  const onBar = (group: GiveWay) => GIVE_WAY.indexOf(group) >= given;
  const slot = (group: GiveWay, content: ComponentChildren) => onBar(group) && (
    <div class="toolbar-slot" data-give-way={GIVE_WAY.indexOf(group)}>{content}</div>
  );
  const groups: Record<Exclude<GiveWay, 'brand'>, () => ComponentChildren> = {
    arrange: () => <CanvasArrangeBar />,
    zoom: () => <ZoomGroup onFitWidth={onFitWidth} />,
    settings: () => <SettingsGroup />,
  };
  const overflowing = (['arrange', 'zoom', 'settings'] as const).filter(group => !onBar(group));
  const undoTip = tip('toolbar.undo', 'Ctrl+Z');
  const redoTip = tip('toolbar.redo', 'Ctrl+Y');

  return (
    <div class="toolbar" role="toolbar" aria-label={translate('app.name')} ref={bar}>
      <FoldButton side="left" collapsed={railLeftCollapsed} />
      <div class="toolbar-brand">
        <span class="brand-mark" aria-hidden="true" />
        {slot('brand', <span class="brand-name">{translate('app.name')}</span>)}
        <span class="toolbar-report" data-shortens data-testid="report-name" title={doc?.meta.name}>{doc?.meta.name ?? ''}</span>
      </div>

      <div class="toolbar-group">
        <ToolButton icon="newDoc" label={translate('toolbar.new')} onClick={runNewDocAction} testId="toolbar-new" />
        <ToolButton icon="library" label={translate('library.title')} onClick={() => void pageLibrary().openLibrary()}
          testId="toolbar-library" />
        <ToolButton icon="save" label={translate('toolbar.save')} title={tip('toolbar.save', 'Ctrl+S')}
          onClick={() => void runSaveAction()} disabled={!doc} testId="toolbar-save" />
        <MenuButton label={translate('toolbar.export')} class="tool" disabled={!doc} testId="toolbar-export" items={exportMenuItems(report)}>
          <Icon name="export" /><Icon name="chevron" />
        </MenuButton>
      </div>

      <div class="toolbar-group">
        <ToolButton icon="undo" label={translate('toolbar.undo')}
          title={documentStore.undoLabel ? labelled(undoTip, stepLabelNow(documentStore.undoLabel)) : undoTip}
          onClick={() => documentStore.undo()} disabled={!documentStore.canUndo} testId="toolbar-undo" />
        <MenuButton label={translate('toolbar.undoHistory')} class="tool tool-narrow" disabled={steps.length === 0}
          heading={translate('history.flyoutTitle')}
          testId="toolbar-history" items={steps.map((label, i) => ({ label, run: () => documentStore.undoSteps(i + 1) }))}>
          <Icon name="chevron" />
        </MenuButton>
        <ToolButton icon="redo" label={translate('toolbar.redo')}
          title={documentStore.redoLabel ? labelled(redoTip, stepLabelNow(documentStore.redoLabel)) : redoTip}
          onClick={() => documentStore.redo()} disabled={!documentStore.canRedo} testId="toolbar-redo" />
      </div>

      <div class="toolbar-group">
        <ToolButton icon="preview" text label={translate('toolbar.preview')} title={tip('toolbar.preview', 'Ctrl+P')}
          onClick={() => void openPreview()} disabled={!doc} testId="toolbar-preview" />
      </div>

      {slot('arrange', groups.arrange())}
      <div class="toolbar-spacer" />
      {slot('zoom', groups.zoom())}
      {slot('settings', groups.settings())}
      {overflowing.length > 0 && <OverflowMenu>{overflowing.map(group => <div key={group}>{groups[group]()}</div>)}</OverflowMenu>}
      <FoldButton side="right" collapsed={railRightCollapsed} />
    </div>
  );
}
