// The undo history keeps each step's label as it was shown when the step was taken, in that moment's
// language. Shown again after a language switch, a label is traced back to its key in the dictionaries
// loaded so far and given in the current language; a label no dictionary holds (a report name) stays.

import { dictionaryOf } from '../i18n/dictionaries';
import { LANGUAGES } from '../i18n/locale';
import { translate } from '../i18n/translate';

/** `label` in the current language when a loaded dictionary knows it; else `label` as it is. */
export function stepLabelNow(label: string): string {
  for (const language of LANGUAGES) {
    const dictionary = dictionaryOf(language);
    const key = dictionary && Object.keys(dictionary).find(candidate => dictionary[candidate] === label);
    if (key) return translate(key);
  }
  return label;
}
