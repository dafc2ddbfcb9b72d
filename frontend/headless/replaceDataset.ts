// Replacing a dataset's rows with a CSV or JSON file, imported exactly as the designer's import does
// (delimiter detection, type inference and conversion, the row cap). The dataset keeps its id, name and
// source; a field whose name matches one it had keeps that field's id, so every binding to it holds.

import { fail, ok, type Dataset, type ErrorInfo, type Field, type ReportDocument, type Result, type Row } from '../model';
import { importedDataset } from '../data/importDataset';
import { firstFreeId } from '../data/safeFieldIds';
import { jsonErrorOffset, lineAndColumn } from './jsonErrorLine';
import { text } from './messages';

const nameOf = (field: Field) => field.label ?? field.id;

/** The dataset named `wanted`, else the one with that id. */
export function findDataset(doc: ReportDocument, wanted: string): Dataset | undefined {
  return doc.datasets.find(d => d.name === wanted) ?? doc.datasets.find(d => d.id === wanted);
}

/** JSON by the file's extension, else by its first character; everything else is CSV. */
export function isJsonFile(fileName: string, content: string): boolean {
  const extension = /\.([^./\\]+)$/.exec(fileName)?.[1]?.toLowerCase();
  if (extension === 'json') return true;
  if (extension !== undefined && ['csv', 'tsv', 'txt'].includes(extension)) return false;
  return /^\s*[[{]/.test(content.charCodeAt(0) === 0xfeff ? content.slice(1) : content);
}

// A JSON failure that does not say where gets the line and column, when the scanner finds them.
function withLine(error: ErrorInfo, content: string): ErrorInfo {
  if (error.code !== 'invalid-json' || /position|line|column/i.test(error.message)) return error;
  const offset = jsonErrorOffset(content);
  if (offset > content.length) return error;
  const { line, column } = lineAndColumn(content, offset);
  return { ...error, message: `${error.message} (${text('headless.lineColumn', { line, column })})` };
}

// New field ids mapped to the old ids of fields the file's columns name, by label or by id (a file
// exported from elsewhere names its columns after the ids); the others stay unique.
function keptIds(old: readonly Field[], fresh: readonly Field[]): Map<string, string> {
  const byName = new Map(old.map(field => [field.id, field.id]));
  for (const field of old) if (field.label !== undefined) byName.set(field.label, field.id);
  const taken = new Set<string>();
  const ids = new Map<string, string>();
  for (const field of fresh) {
    const kept = byName.get(nameOf(field));
    const id = kept !== undefined && !taken.has(kept) ? kept : firstFreeId(field.id, new Set([...taken, ...old.map(f => f.id)]));
    taken.add(id);
    ids.set(field.id, id);
  }
  return ids;
}

function renamed(rows: readonly Row[], ids: Map<string, string>): Row[] {
  if ([...ids].every(([from, to]) => from === to)) return rows as Row[];
  const pairs = [...ids];
  return rows.map(row => {
    const out: Row = {};
    for (const [from, to] of pairs) out[to] = row[from] ?? null;
    return out;
  });
}

/** `doc` with the rows of dataset `wanted` taken from `content`, or the import's own failure. */
export function replaceDataset(doc: ReportDocument, wanted: string, fileName: string, content: string): Result<ReportDocument, ErrorInfo> {
  const target = findDataset(doc, wanted);
  if (!target) return fail({ code: 'missing-dataset', message: wanted });
  const kind = isJsonFile(fileName, content) ? 'json' : 'csv';
  const made = importedDataset({ kind, text: content, name: target.name });
  if (!made.ok) return fail(withLine(made.error, content));
  const ids = keptIds(target.fields, made.value.dataset.fields);
  // A kept field keeps its label too, so the designer shows it as before.
  const labels = new Map(target.fields.map(field => [field.id, field.label]));
  const fields = made.value.dataset.fields.map(field => {
    const id = ids.get(field.id)!;
    const label = labels.has(id) ? labels.get(id) : field.label;
    return label === undefined ? { ...field, id, label: undefined } : { ...field, id, label };
  });
  const replacement: Dataset = { ...target, fields, rows: renamed(made.value.dataset.rows, ids) };
  return ok({ ...doc, datasets: doc.datasets.map(d => (d === target ? replacement : d)) });
}
