// The shapes dataset import works with: columns before their types are known, and typed tables.

import type { Field, Row } from '../model';

/** A column with its safe id and, unless empty, the name as written. */
export interface Column {
  id: string;
  label?: string;
}

/** Fields with their types and the rows converted to them. */
export interface Table {
  fields: Field[];
  rows: Row[];
}
