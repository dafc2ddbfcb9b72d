// Several selected elements: align, distribute and match sizes (locked elements stay put), and show,
// hide, lock or unlock them all in one step.

import type { ReportElement } from '../../model';
import { runCommands } from '../designer/canvasCommands';
import { sameSizeCommand } from '../canvas/arranging';
import { alignSelection, distributeSelection, matchSelectionSize, selectedElements, type AlignMode } from '../editor/arrange';
import { translate } from '../i18n/translate';
import { runEdit } from './edit';
import { Section } from './fields/Layout';

// Two columns: horizontal alignments left, vertical ones right.
const ALIGN_MODES: readonly AlignMode[] = ['left', 'top', 'hcenter', 'vcenter', 'right', 'bottom'];
const BATCH = [
  ['inspector.batchShow', { visible: true }], ['inspector.batchHide', { visible: false }],
  ['inspector.batchLock', { locked: true }], ['inspector.batchUnlock', { locked: false }],
] as const;

let sameSizeGestures = 0;

/** Width and height of the primary element for all, as one undo step. */
function matchBothSizes(): void {
  const selected = selectedElements();
  const mergeKey = `same-size:${++sameSizeGestures}`;
  const commands = (['w', 'h'] as const).flatMap(member => sameSizeCommand(selected, member) ?? []);
  runCommands(commands.map(command => ({ ...command, mergeKey })));
}

function batchUpdate(elements: readonly ReportElement[], patch: { visible?: boolean; locked?: boolean }): void {
  const [member, value] = Object.entries(patch)[0] as ['visible' | 'locked', boolean];
  const updates = elements.filter(element => element[member] !== value).map(element => ({ elementId: element.id, patch }));
  if (updates.length > 0) runEdit('elements.update', { updates }, 'history.batchUpdate');
}

export function SelectionInspector({ elements }: { elements: readonly ReportElement[] }) {
  const unlocked = elements.filter(element => !element.locked).length;
  const button = (label: string, run: () => void, disabled = false, testId?: string) => (
    <button key={label} type="button" class="insp-button" disabled={disabled} onClick={run} data-testid={testId}>{label}</button>
  );
  return (
    <div class="insp" data-testid="inspector-selection">
      <Section title={translate('inspector.selection')}>
        <p class="insp-static">{translate('inspector.selectionCount', { n: elements.length })}</p>
      </Section>
      <Section title={translate('inspector.align')}>
        <div class="insp-buttons">
          {ALIGN_MODES.map(mode => button(translate(`inspector.align.${mode}`), () => alignSelection(mode), unlocked === 0, `inspector-align-${mode}`))}
        </div>
      </Section>
      <Section title={translate('inspector.distribute')}>
        <div class="insp-buttons">
          {(['horizontal', 'vertical'] as const).map(axis =>
            button(translate(`inspector.distribute.${axis}`), () => distributeSelection(axis), unlocked < 3))}
        </div>
      </Section>
      <Section title={translate('inspector.sameSize')}>
        <div class="insp-buttons insp-buttons-3">
          {button(translate('inspector.sameWidth'), () => matchSelectionSize('w'))}
          {button(translate('inspector.sameHeight'), () => matchSelectionSize('h'))}
          {button(translate('inspector.sameSize'), matchBothSizes)}
        </div>
      </Section>
      <Section title={translate('inspector.batchFlags')}>
        <div class="insp-buttons">
          {BATCH.map(([key, patch]) => button(translate(key), () => batchUpdate(elements, patch), false, `inspector-${key.slice('inspector.'.length)}`))}
        </div>
      </Section>
    </div>
  );
}
