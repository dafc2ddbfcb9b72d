// Names of files handed to the user (.cvn, .pdf, .xlsx), made from the report name.

const UNSAFE_CHARACTERS = /[/\\:*?"<>|]/g;

/** The report name made safe for a file name, with the extension; `untitled` when nothing is left. */
export function downloadName(reportName: string, extension: string, untitled: string): string {
  const stem = reportName.replace(UNSAFE_CHARACTERS, '_').trim();
  return (stem === '' ? untitled : stem) + extension;
}
