// The data the workbook writer works from: one sheet of rows of cells, with the laid-out report's
// extras (cell styles, column widths, a frozen header) where a sheet has them.

/** A number or a text with a cell style: `style` counts from 1 into the sheet's `styles`. */
export interface StyledCell {
  value: number | string;
  style: number;
}

/** Empty, a number, a string, or either with a style. */
export type Cell = null | number | string | StyledCell;

/** How a styled cell shows: a spreadsheet number format and bold text; absent members are the defaults. */
export interface CellStyle {
  numberFormat?: string;
  bold?: boolean;
}

export interface SheetInput {
  name: string;
  rows: Cell[][];
  /** Widths of the first columns, in characters; absent: the program's default. */
  columnWidths?: number[];
  /** The top rows that stay in view while scrolling; absent or 0: none. */
  frozenRows?: number;
  /** Absent: the package has no styles part, as the data export always wrote it. */
  styles?: CellStyle[];
}
