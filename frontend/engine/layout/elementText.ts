// The text a text element shows, the same for measuring and drawing: its own text when it has one,
// else its bound field in the current row; either way evaluated as a template, so a bound value with
// braces is evaluated too.

import type { Row, TextElement } from '../../model/types';
import { interpolate, toText, type Scope } from '../expr';

const hasOwn = (o: object, key: string) => Object.prototype.hasOwnProperty.call(o, key);

/** The bound field of a row as text; the binding's dataset is not consulted. */
function boundText(element: TextElement, row: Row | null | undefined): string {
  const field = element.binding?.field;
  if (field === undefined || !row || !hasOwn(row, field)) return '';
  return toText(row[field]);
}

export function elementText(element: TextElement, scope: Scope): string {
  const own = element.props.text;
  const source = typeof own === 'string' && own !== '' ? own : boundText(element, scope.row);
  return toText(interpolate(source, scope));
}
