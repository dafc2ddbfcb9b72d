// The styles part of a workbook whose cells carry styles: one custom number format per distinct format
// code (ids from 164, where the built-in ones end), two fonts (plain and bold), and one cell format per
// style after the default one, so a style's index is its cell format's index.

import type { CellStyle } from './types';
import { xmlText } from './xmlText';

const FIRST_CUSTOM_FORMAT = 164;

export function stylesXml(declaration: string, namespace: string, styles: readonly CellStyle[]): string {
  const formatIds = new Map<string, number>();
  for (const { numberFormat } of styles) {
    if (numberFormat !== undefined && !formatIds.has(numberFormat)) formatIds.set(numberFormat, FIRST_CUSTOM_FORMAT + formatIds.size);
  }
  const numFmts = [...formatIds].map(([code, id]) => `<numFmt numFmtId="${id}" formatCode="${xmlText(code)}"/>`).join('');
  const cellXfs = styles.map(({ numberFormat, bold }) => {
    const formatId = numberFormat === undefined ? 0 : formatIds.get(numberFormat)!;
    return `<xf numFmtId="${formatId}" fontId="${bold ? 1 : 0}" fillId="0" borderId="0" xfId="0"`
      + `${formatId ? ' applyNumberFormat="1"' : ''}${bold ? ' applyFont="1"' : ''}/>`;
  }).join('');
  return declaration
    + `<styleSheet xmlns="${namespace}">`
    + (formatIds.size > 0 ? `<numFmts count="${formatIds.size}">${numFmts}</numFmts>` : '')
    + '<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>'
    + '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
    + '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
    + '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    + `<cellXfs count="${styles.length + 1}"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>${cellXfs}</cellXfs>`
    + '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
    + '</styleSheet>';
}
