// The Excel export: which dataset a report exports, and the workbook bytes.

export { drivingDataset } from './drivingDataset';
export { exportExcelWorkbook, XLSX_MIME } from './exportExcelWorkbook';
export type { Cell, SheetInput } from './types';
