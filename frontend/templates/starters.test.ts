// The built-in starters: every one opens, lays out and renders without an error value; the JSON ones are
// version 1 and migrate; the committed files are exactly what the sources build; and the set as a whole
// shows the features a new user should find in it.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, test } from 'vitest';
import { ERROR_TEXTS, referencedNames, templateNames } from '../engine/expr';
import { renderReport } from '../engine/render';
import { readContainer, type ReportDocument } from '../model';
import { buildOutputs } from './sources';
import { loadStarter, STARTERS, type StarterId } from './starters';
import { loadAllStarters, RENDER_NOW } from './testStarters';

const FRONTEND = fileURLToPath(new URL('..', import.meta.url));
let starters: [StarterId, ReportDocument][];
beforeAll(async () => { starters = await loadAllStarters(); });

describe('loading', () => {
  test('the starters come in library order, three as JSON and six as containers', () => {
    expect(STARTERS.map(({ id, kind }) => `${id}:${kind}`)).toEqual([
      'invoice:json', 'label:json', 'overview:json', 'invoiceExtended:container', 'salesAnalysis:container',
      'shippingLabel:container', 'eventBadge:container', 'shelfTag:container', 'dashboard:container',
    ]);
  });

  test('the JSON starters are stored at version 1 without a formula list and open at version 4', async () => {
    for (const starter of STARTERS.filter((s) => s.kind === 'json')) {
      const stored = JSON.parse(starter.kind === 'json' ? await starter.json() : '');
      expect([stored.schemaVersion, 'expressions' in stored]).toEqual([1, false]);
      const [, document] = starters.find(([id]) => id === starter.id)!;
      expect([document.schemaVersion, document.expressions]).toEqual([4, []]);
    }
  });

  test('the overview gets its logo from the separate image file', () => {
    const [, overview] = starters.find(([id]) => id === 'overview')!;
    const png = readFileSync(`${FRONTEND}templates/starters/overview-logo.png`);
    expect(overview.assets.map((asset) => Buffer.from(asset.data ?? '', 'base64').equals(png))).toEqual([true]);
  });

  test.each([
    ['a failed read', async () => ({ ok: false as const, error: { code: 'http', message: 'HTTP 404' } }), 'http'],
    ['bytes that are no container', async () => ({ ok: true as const, value: new Uint8Array([1, 2, 3]) }), 'doc'],
  ])('a container starter answers the error of %s', async (_, read, code) => {
    const result = await loadStarter('shelfTag', read);
    expect(result.ok ? 'loaded' : result.error.code).toBe(code);
  });
});

describe('rendering', () => {
  test('every starter renders pages without an error value and with every image it names', () => {
    for (const [id, document] of starters) {
      const result = renderReport(document, { now: RENDER_NOW });
      if (!result.ok) throw new Error(`${id}: ${result.error.message}`);
      const ops = result.value.pages.pages.flatMap((page) => page.ops);
      const errors = ops.flatMap((op) => (op.op === 'text' && ERROR_TEXTS.some((text) => op.text.includes(text)) ? [op.text] : []));
      const withData = new Set(document.assets.filter((asset) => asset.data).map((asset) => asset.id));
      const missingImages = ops.flatMap((op) => (op.op === 'image' && !withData.has(op.assetId) ? [op.assetId] : []));
      expect({ id, pages: result.value.manifest.pageCount > 0, errors, missingImages }).toEqual({ id, pages: true, errors: [], missingImages: [] });
    }
  });
  test('amounts read as Dutch numbers: grouping points and a decimal comma', () => {
    const texts = (id: StarterId) => {
      const [, document] = starters.find(([starter]) => starter === id)!;
      const result = renderReport(document, { now: RENDER_NOW });
      if (!result.ok) throw new Error(result.error.message);
      return result.value.pages.pages.flatMap((page) => page.ops.flatMap((op) => (op.op === 'text' ? [op.text] : [])));
    };
    const sales = texts('salesAnalysis');
    expect(sales.filter((text) => /^€ /.test(text)).every((text) => /^€ -?\d{1,3}(\.\d{3})*,\d{2}$/.test(text))).toBe(true);
    expect(sales.some((text) => /^€ \d{1,3}\.\d{3}\.\d{3},\d{2}$/.test(text))).toBe(true);
    expect(sales.filter((text) => /%$/.test(text)).every((text) => /^\d+,\d%$/.test(text))).toBe(true);
    expect(texts('invoice').filter((text) => text.startsWith('€ ')).every((text) => !text.includes('.') || /\.\d{3}/.test(text))).toBe(true);
  });
});

describe('the generated files', () => {
  // Container entries carry their time in the writer's local zone, so containers compare by content.
  const content = (bytes: Uint8Array) => {
    const read = readContainer(bytes);
    return read.ok ? { document: read.value.document, assets: [...read.value.assets] } : read.error;
  };

  test('are what the sources build', () => {
    for (const [path, bytes] of buildOutputs()) {
      const committed = new Uint8Array(readFileSync(`${FRONTEND}${path}`));
      if (path.endsWith('.cvn')) expect({ path, ...content(committed) }).toEqual({ path, ...content(bytes) });
      else expect({ path, same: Buffer.from(bytes).equals(committed) }).toEqual({ path, same: true });
    }
  });
});

describe('the set as a whole', () => {
  // Every expression text of a document: templates, conditions, print conditions, group keys, formulas.
  function expressionNames(document: ReportDocument): Set<string> {
    const names = new Set<string>();
    const add = (found: Iterable<string>) => { for (const name of found) names.add(name); };
    for (const formula of document.expressions) add(referencedNames(formula.src));
    for (const band of document.bands) {
      if (band.group) add(referencedNames(band.group.by));
      for (const element of band.elements) {
        if (element.kind === 'text') add(templateNames(element.props.text ?? ''));
        if (element.kind === 'barcode') add(templateNames(element.props.value));
        for (const condition of element.conditions ?? []) add(referencedNames(condition.when));
      }
    }
    return names;
  }

  test('shows groups, running sums, page X of Y, lookups, conditions, parameters, images, a watermark, both orientations and every symbology', () => {
    const documents = starters.map(([, document]) => document);
    const names = new Set(documents.flatMap((document) => [...expressionNames(document)]));
    const elements = documents.flatMap((document) => document.bands.flatMap((band) => band.elements));
    expect({
      names: ['SUM', 'RSUM', 'PAGENUM', 'PAGECOUNT', 'LOOKUP', 'formatNumber', 'formatDate'].filter((name) => !names.has(name)),
      groups: documents.some((document) => document.bands.some((band) => band.group?.level === 2)),
      relations: documents.some((document) => document.relations.length > 0),
      conditions: elements.some((element) => element.conditions?.length),
      defaults: documents.every((document) => document.parameters.every((parameter) => parameter.defaultValue !== undefined)),
      images: elements.some((element) => element.kind === 'image'),
      watermark: documents.some((document) => document.page.watermark),
      orientations: [...new Set(documents.map((document) => document.page.orientation))].sort(),
      symbologies: [...new Set(elements.flatMap((element) => (element.kind === 'barcode' ? [element.props.symbology] : [])))].sort(),
      charts: [...new Set(elements.flatMap((element) => (element.kind === 'chart' ? [element.props.chartType] : [])))].sort(),
    }).toEqual({
      names: [], groups: true, relations: true, conditions: true, defaults: true, images: true, watermark: true,
      orientations: ['landscape', 'portrait'], symbologies: ['code128', 'code39', 'ean13', 'qr'], charts: ['area', 'bar', 'line', 'pie'],
    });
  });

  test('every chart reads fields its dataset has', () => {
    const unknown = starters.flatMap(([id, document]) => document.bands.flatMap((band) => band.elements.flatMap((element) => {
      if (element.kind !== 'chart') return [];
      const dataset = document.datasets.find((candidate) => candidate.id === (element.props.dataset ?? band.dataset)) ?? document.datasets[0];
      const fields = new Set(dataset?.fields.map((field) => field.id));
      const sources = [element.props.category, ...element.props.series.map((series) => series.value)];
      return sources.flatMap((source) => [...referencedNames(source)].filter((name) => !fields.has(name)).map((name) => `${id}: ${name}`));
    })));
    expect(unknown).toEqual([]);
  });
});
