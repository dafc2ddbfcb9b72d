// Everything the template build writes, by path relative to the front end's folder: the application's
// icons, the three starters kept as version-1 JSON (and the overview's logo), and the six sample reports
// as containers. All of it is deterministic, so a rebuild without changes leaves the files as they are.

import { assetBytesOf, writeContainer } from '../../model';
import type { ReportDocument } from '../../model/types';
import { iconFiles } from './icons';
import { logoPicture } from './images';
import { invoice } from './invoice';
import { label } from './label';
import { overview } from './overview';
import { dashboard } from './dashboard';
import { eventBadge } from './eventBadge';
import { invoiceExtended } from './invoiceExtended';
import { salesAnalysis } from './salesAnalysis';
import { shelfTag } from './shelfTag';
import { shippingLabel } from './shippingLabel';

/** The document as a version-1 file: no formula list yet, so the first migration step has work to do. */
export function version1Json(document: ReportDocument): string {
  const { schemaVersion: _current, expressions: _formulas, ...rest } = document;
  return `${JSON.stringify({ schemaVersion: 1, ...rest }, null, 2)}\n`;
}

/** The JSON starters by id. */
export const JSON_STARTERS: Record<'invoice' | 'label' | 'overview', () => ReportDocument> = { invoice, label, overview };

/** The sample reports by file stem. */
export const CONTAINER_STARTERS: Record<string, () => ReportDocument> = {
  invoice: invoiceExtended, 'sales-analysis': salesAnalysis, 'shipping-label': shippingLabel, 'event-badge': eventBadge, 'shelf-tag': shelfTag,
  dashboard,
};

export function buildOutputs(): Map<string, Uint8Array> {
  const outputs = new Map<string, Uint8Array>();
  const text = (value: string) => new TextEncoder().encode(value);
  for (const [name, bytes] of iconFiles()) outputs.set(`public/${name}`, bytes);
  for (const [id, build] of Object.entries(JSON_STARTERS)) outputs.set(`templates/starters/${id}.json`, text(version1Json(build())));
  outputs.set('templates/starters/overview-logo.png', logoPicture().png);
  for (const [stem, build] of Object.entries(CONTAINER_STARTERS)) {
    const document = build();
    outputs.set(`templates/samples/${stem}.cvn`, writeContainer(document, assetBytesOf(document)));
  }
  return outputs;
}
