// The shapes dataset import works with: columns before their types are known, and typed tables.

import type { Field, Row } from '../model';
import type { NumberFormat } from '../model/commands/fieldValues';

/** A column with its safe id and, unless empty, the name as written. */
export interface Column {
  id: string;
  label?: string;
}

/** Fields with their types and the rows converted to them. */
export interface Table {
  fields: Field[];
  rows: Row[];
  /** CSV: the format numbers were read in. */
  numberFormat?: NumberFormat;
  /** CSV: cells that did not read as the type chosen for their field and became null. */
  lost?: number;
}
