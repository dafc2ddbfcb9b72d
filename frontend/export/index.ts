// The Excel exports: which dataset the data export takes, the data workbook's bytes, and the laid-out
// report's workbook.

export { drivingDataset } from './drivingDataset';
export { exportExcelWorkbook, XLSX_MIME } from './exportExcelWorkbook';
export { exportReportWorkbook } from './exportReportWorkbook';
export { reportSheet } from './reportSheet';
export type { Cell, CellStyle, SheetInput, StyledCell } from './types';
