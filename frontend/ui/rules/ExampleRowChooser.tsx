// The example row chooser: a 1-based row number of the element's dataset, shared by every place that
// shows values on the example row.

import { previewRowIndex } from '../designer/designerView';
import { translate } from '../i18n/translate';
import { chosenRowIndex, clampRowIndex } from './exampleScope';

export function ExampleRowChooser({ rowCount }: { rowCount: number }) {
  const shown = clampRowIndex(previewRowIndex.value, rowCount) + 1;
  return (
    <label class="rules-example-row">
      {translate('rules.exampleRow')}
      <input type="number" step="1" value={shown} min={1} max={Math.max(1, rowCount)}
        onChange={event => {
          const typed = event.currentTarget.valueAsNumber;
          previewRowIndex.value = chosenRowIndex(Number.isFinite(typed) ? typed : 1, rowCount);
          event.currentTarget.value = String(previewRowIndex.value + 1);
        }} />
      {translate('rules.exampleRowOf', { n: rowCount })}
    </label>
  );
}
