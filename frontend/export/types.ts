// The data the workbook writer works from: one sheet of rows of plain cells.

/** Empty, a number, or a string. */
export type Cell = null | number | string;

export interface SheetInput {
  name: string;
  rows: Cell[][];
}
