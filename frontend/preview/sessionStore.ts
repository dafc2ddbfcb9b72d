// What the page remembers only while it lives: parameter values by parameter name, REST credentials by
// dataset id, and the recent colours. Nothing here is ever written to a document or to storage.

import { signal } from '@preact/signals';
import type { Scalar } from '../model';

const MAX_RECENT_COLOURS = 8;

const parameterValues = new Map<string, Scalar>();
const credentials = new Map<string, string>();
const recentColours = signal<readonly string[]>([]);

export const sessionStore = {
  /** The remembered value of the parameter named `name`, or undefined when none was remembered. */
  parameterValue(name: string): Scalar | undefined {
    return parameterValues.get(name);
  },
  rememberParameterValues(values: Readonly<Record<string, Scalar>>): void {
    for (const [name, value] of Object.entries(values)) parameterValues.set(name, value);
  },

  /** REST credentials by dataset id, in the shape the dataset operations take. */
  credentials: {
    get: (datasetId: string): string | undefined => credentials.get(datasetId),
    set: (datasetId: string, credential: string): void => { credentials.set(datasetId, credential); },
  },

  /** Most recent first; components reading it follow changes. */
  get recentColours(): readonly string[] {
    return recentColours.value;
  },
  /** Puts `colour` in front, dropping an earlier occurrence and keeping at most 8. */
  addRecentColour(colour: string): void {
    const others = recentColours.value.filter(recent => recent !== colour);
    recentColours.value = [colour, ...others].slice(0, MAX_RECENT_COLOURS);
  },

  /** Opening another report or a job forgets its parameter values and credentials; colours stay. */
  forgetReportValues(): void {
    parameterValues.clear();
    credentials.clear();
  },
};
