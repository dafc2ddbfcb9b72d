// The check every new or replaced dataset passes before it reaches the document.

import * as v from 'valibot';
import type { Dataset, ErrorInfo } from '../model';
import { documentSchema } from '../model/schema';

const datasetSchema = documentSchema.entries.datasets.item;

/** Undefined when the dataset is valid, else the "schema" failure with the first issue's path and reason. */
export function datasetSchemaError(dataset: Dataset): ErrorInfo | undefined {
  const checked = v.safeParse(datasetSchema, dataset);
  if (checked.success) return undefined;
  const issue = checked.issues[0];
  const path = issue.path?.map(item => String(item.key)).join('.') ?? '';
  return { code: 'schema', message: `dataset${path ? `.${path}` : ''}: ${issue.message}` };
}
