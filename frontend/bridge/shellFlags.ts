// What the page knows about the shell: whether one answered (switches on the PDF actions) and whether data
// may be edited (not in the locked designer). One record for the page, readable inside components.

import { signal } from '@preact/signals';

const present = signal(false);
const dataEditable = signal(true);

export const shellFlags = {
  get shellPresent(): boolean { return present.value; },
  get editData(): boolean { return dataEditable.value; },
  setShellPresent(value: boolean): void { present.value = value; },
  lockEditData(): void { dataEditable.value = false; },
  /** Back to the start: data editable, no shell known. */
  reset(): void {
    dataEditable.value = true;
    present.value = false;
  },
};
