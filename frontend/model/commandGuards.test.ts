// Commands never build a document that fails to load: arguments that would are refused and change
// nothing (document, version, dirty flag, history), and a long random run of commands as the designer
// sends them leaves a document that parseDocument still takes.

import { describe, expect, test } from 'vitest';
import { createBand } from './bands';
import { parseDocument } from './parseDocument';
import { createElement, ELEMENT_KINDS } from './registry';
import { createDocumentStore } from './store';
import { sampleDocument } from './testFixtures';
import type { Band, ReportDocument, ReportElement } from './types';

const text = (id: string, extra: Partial<ReportElement> = {}) =>
  ({ id, kind: 'text', x: 0, y: 0, w: 10, h: 10, visible: true, locked: false, props: { wrap: true, canGrow: false }, ...extra }) as ReportElement;
const band = (id: string, extra: Partial<Band> = {}): Band => ({ ...createBand('group-header', 20), id, ...extra });
const dataset = (extra: object) => ({ id: 'ds-2', name: 'X', kind: 'manual', fields: [{ id: 'a', type: 'string' }], rows: [], ...extra });
const element = (elementId: string, patch: unknown) => ({ elementId, patch });
const refused = (code: string, message: unknown) => ({ ok: false, error: { code, message } });
const escaped = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
/** A structural refusal: which object and which member; the reason's wording is the schema library's. */
const shape = (what: string, path: string) => expect.stringMatching(new RegExp(`^${escaped(what)} \\(${escaped(path)}: .+\\)$`));

/** A store on the sample document with one undo step and one redo step, so that history has both. */
function busyStore() {
  const store = createDocumentStore({ now: () => Date.parse('2025-02-01T08:00:00Z') });
  store.open(sampleDocument(), { docVersion: 1 });
  store.dispatch('meta.update', { name: 'Een' }, { label: 'een' });
  store.dispatch('meta.update', { name: 'Twee' }, { label: 'twee' });
  store.undo();
  return store;
}

const state = (store: ReturnType<typeof busyStore>) =>
  [store.doc, store.docVersion, store.dirty, store.undoLabels, store.redoLabel];

describe('arguments that would break the document are refused and change nothing', () => {
  test.each<[string, unknown, string, unknown]>([
    // Element patches: ids and kinds stay, members keep their types, references hold.
    ['element.update', element('text-1', { id: 'text-2' }), 'invalid-args', 'Element-id is onveranderlijk'],
    ['element.update', element('text-1', { kind: 'line' }), 'invalid-args', 'Element-kind is onveranderlijk'],
    ['element.update', element('text-1', { x: '5' }), 'invalid-args', shape("Ongeldig element 'text-1'", 'x')],
    ['element.update', element('text-1', { x: Number.NaN }), 'invalid-args', shape("Ongeldig element 'text-1'", 'x')],
    ['element.update', element('text-1', { y: undefined }), 'invalid-args', shape("Ongeldig element 'text-1'", 'y')],
    ['element.update', element('text-1', { w: 0 }), 'invalid-args', shape("Ongeldig element 'text-1'", 'w')],
    ['element.update', element('text-1', { visible: 'ja' }), 'invalid-args', shape("Ongeldig element 'text-1'", 'visible')],
    ['element.update', element('text-1', { style: { fontSize: -1 } }), 'invalid-args', shape("Ongeldig element 'text-1'", 'style')],
    ['element.update', element('text-1', { style: 'st-9' }), 'missing-style', "Onbekende stijl 'st-9'"],
    ['element.update', element('text-1', { binding: { field: 'order' } }), 'unknown-field', "Onbekend veld 'order' in 'orders'"],
    ['element.update', element('text-2', { binding: { dataset: 'nope', field: 'nr' } }), 'missing-dataset', "Onbekende dataset 'nope'"],
    ['element.update', element('text-2', { binding: {} }), 'invalid-args', shape("Ongeldig element 'text-2'", 'binding.field')],
    ['element.update', element('line-1', { w: 0 }), 'invalid-args', 'Lijn heeft w en h beide 0'],
    ['element.update', element('image-1', { props: { assetId: 'a-logo' } }), 'invalid-args', "Onbekende asset 'a-logo'"],
    ['element.update', element('text-1', { props: 'groot' }), 'invalid-args', "Ongeldige props voor text-element 'text-1'"],
    ['element.update', element('text-1', 'x'), 'invalid-args', 'Patch moet een object zijn'],
    ['element.update', {}, 'missing-element', "Onbekend element 'undefined'"],
    ['elements.update', { updates: [element('text-1', { x: 5 }), element('text-2', { id: 'text-1' })] }, 'invalid-args', 'Element-id is onveranderlijk'],
    ['elements.update', { updates: [element('text-1', { w: 5 }), element('text-1', { w: -5 })] }, 'invalid-args', shape("Ongeldig element 'text-1'", 'w')],
    ['elements.update', { updates: [null] }, 'missing-element', "Onbekend element 'undefined'"],
    // Elements added: sound, with references that hold where they land.
    ['element.add', { bandId: 'b-rh', element: null }, 'invalid-args', 'Element moet een object zijn'],
    ['element.add', { bandId: 'b-rh', element: { ...text('t9'), kind: 'sparkline' } }, 'invalid-args', shape("Ongeldig element 't9'", 'kind')],
    ['element.add', { bandId: 'b-rh', element: text('t9', { h: -1 }) }, 'invalid-args', shape("Ongeldig element 't9'", 'h')],
    ['element.add', { bandId: 'b-rh', element: text('', {}) }, 'invalid-args', shape("Ongeldig element ''", 'id')],
    ['element.add', { bandId: 'b-rh', element: text('t9', { binding: { field: 'order' } }) }, 'unknown-field', "Onbekend veld 'order' in 'orders'"],
    ['element.add', { bandId: 'b-rh', element: text('t9', { style: 'st-9' }) }, 'missing-style', "Onbekende stijl 'st-9'"],
    ['element.add', { bandId: 'b-rh', element: { ...text('i9'), kind: 'image', props: { assetId: 'a-logo', fit: 'fill' } } }, 'invalid-args', "Onbekende asset 'a-logo'"],
    ['element.add', { bandId: 'b-rh', element: { ...text('l9'), kind: 'line', w: 0, h: 0, props: { thickness: 1 } } }, 'invalid-args', 'Lijn heeft w en h beide 0'],
    // Moving: only finite numbers, and only lists of ids.
    ['selection.move', { ids: ['text-1'], dx: '5', dy: 0 }, 'invalid-args', 'Verschuiving moet een eindig getal zijn'],
    ['selection.move', { ids: ['text-1'], dx: 1 }, 'invalid-args', 'Verschuiving moet een eindig getal zijn'],
    ['selection.move', { ids: ['text-1'], dx: Infinity, dy: 0 }, 'invalid-args', 'Verschuiving moet een eindig getal zijn'],
    ['selection.move', { ids: 'text-1', dx: 1, dy: 1 }, 'invalid-args', 'Ids moet een lijst zijn'],
    ['selection.align', { mode: 'left' }, 'invalid-args', 'Ids moet een lijst zijn'],
    ['selection.distribute', { ids: 3, axis: 'horizontal' }, 'invalid-args', 'Ids moet een lijst zijn'],
    ['element.zorder', { ids: 3, mode: 'front' }, 'invalid-args', 'Ids moet een lijst zijn'],
    // Bands added or patched: sound, their references and the group pairs hold.
    ['band.add', { band: 'detail' }, 'invalid-args', 'Band moet een object zijn'],
    ['band.add', { band: band('b-x', { height: 0 }) }, 'invalid-args', shape("Ongeldige band 'b-x'", 'height')],
    ['band.add', { band: band('b-x', { type: 'footer' as Band['type'] }) }, 'invalid-args', shape("Ongeldige band 'b-x'", 'type')],
    ['band.add', { band: band('b-x', { group: { level: 2, by: 'nr', pairId: 'g9' } }) }, 'invalid-args', "Ongeldige bandindeling (pairId 'g9' hoort bij exact één group-footer)"],
    ['band.add', { band: { ...band('b-x', { group: { level: 1, by: 'klant', pairId: 'g1' } }), type: 'group-footer' } }, 'invalid-args', "Ongeldige bandindeling (pairId 'g1' hoort bij exact één group-footer)"],
    ['band.add', { band: band('b-x', { dataset: 'orders' }) }, 'invalid-args', 'Ongeldige bandindeling (dataset alleen op detail-band)'],
    ['band.add', { band: band('b-x', { dataset: 'nope' }) }, 'missing-dataset', "Onbekende dataset 'nope'"],
    ['band.add', { band: band('b-x', { style: 'st-9' }) }, 'missing-style', "Onbekende stijl 'st-9'"],
    ['band.add', { band: band('b-x', { elements: [text('text-1')] }) }, 'duplicate-id', "Element-id 'text-1' bestaat al"],
    ['band.add', { band: band('b-x', { elements: [text('t9'), text('t9')] }) }, 'duplicate-id', "Element-id 't9' bestaat al"],
    ['band.add', { band: band('b-x', { elements: [text('t9', { binding: { field: 'zz' } })] }) }, 'unknown-field', "Onbekend veld 'zz' in 'orders'"],
    ['band.update', { bandId: 'b-rh', patch: { id: 'b-new' } }, 'invalid-args', 'Band-id is onveranderlijk'],
    ['band.update', { bandId: 'b-gh', patch: { type: 'detail' } }, 'singleton-band', "Bandtype 'detail' mag maar één keer voorkomen"],
    ['band.update', { bandId: 'b-gh', patch: { type: 'group-footer' } }, 'invalid-args', "Ongeldige bandindeling (pairId 'g1' heeft geen group-header)"],
    ['band.update', { bandId: 'b-gh', patch: { group: { level: 2, by: 'klant', pairId: 'g1' } } }, 'invalid-args', "Ongeldige bandindeling (pairId 'g1': level/by verschillen tussen header en footer)"],
    ['band.update', { bandId: 'b-rh', patch: { dataset: 'orders' } }, 'invalid-args', 'Ongeldige bandindeling (dataset alleen op detail-band)'],
    ['band.update', { bandId: 'b-d', patch: { dataset: 'lines' } }, 'unknown-field', "Onbekend veld 'nr' in 'lines'"],
    ['band.update', { bandId: 'b-d', patch: { dataset: 'nope' } }, 'missing-dataset', "Onbekende dataset 'nope'"],
    ['band.update', { bandId: 'b-rh', patch: { style: 'st-9' } }, 'missing-style', "Onbekende stijl 'st-9'"],
    ['band.update', { bandId: 'b-rh', patch: { visible: 'nee' } }, 'invalid-args', shape("Ongeldige band 'b-rh'", 'visible')],
    ['band.update', { bandId: 'b-rh', patch: { height: Infinity } }, 'invalid-args', shape("Ongeldige band 'b-rh'", 'height')],
    ['band.update', { bandId: 'b-rh', patch: { elements: [text('text-2')] } }, 'duplicate-id', "Element-id 'text-2' bestaat al"],
    ['band.update', { bandId: 'b-rh', patch: { elements: undefined } }, 'invalid-args', shape("Ongeldige band 'b-rh'", 'elements')],
    ['band.update', { bandId: 'b-rh' }, 'invalid-args', 'Patch moet een object zijn'],
    ['group.update', { pairId: 'g1' }, 'invalid-args', 'Patch moet een object zijn'],
    // Datasets: sound members and rows, unique field ids, an id that stays.
    ['dataset.update', { id: 'orders', patch: { id: 'orders-2' } }, 'invalid-args', 'Dataset-id is onveranderlijk'],
    ['dataset.update', { id: 'orders', patch: { rows: [{ nr: 1 }, { nr: { waarde: 2 } }] } }, 'invalid-args', shape("Ongeldige dataset 'orders'", 'rows.1.nr')],
    ['dataset.update', { id: 'orders', patch: { rows: [[1, 'A']] } }, 'invalid-args', shape("Ongeldige dataset 'orders'", 'rows.0')],
    ['dataset.update', { id: 'orders', patch: { rows: undefined } }, 'invalid-args', shape("Ongeldige dataset 'orders'", 'rows')],
    ['dataset.update', { id: 'orders', patch: { fields: [{ id: 'a', type: 'string' }, { id: 'a', type: 'number' }] } }, 'duplicate-id', "Veld-id 'a' bestaat al in dataset 'Orders'"],
    ['dataset.update', { id: 'orders', patch: { fields: [{ id: 'a' }] } }, 'invalid-args', shape("Ongeldige dataset 'orders'", 'fields.0.type')],
    ['dataset.update', { id: 'orders', patch: { fetchedAt: 'gisteren' } }, 'invalid-args', shape("Ongeldige dataset 'orders'", 'fetchedAt')],
    ['dataset.update', { id: 'orders', patch: null }, 'invalid-args', 'Patch moet een object zijn'],
    ['dataset.add', { dataset: dataset({ kind: 'excel' }) }, 'invalid-args', shape("Ongeldige dataset 'ds-2'", 'kind')],
    ['dataset.add', { dataset: dataset({ fields: [{ id: 'a', type: 'string' }, { id: 'a', type: 'string' }] }) }, 'duplicate-id', "Veld-id 'a' bestaat al in dataset 'X'"],
    ['dataset.add', { dataset: dataset({ rows: [{ a: [1] }] }) }, 'invalid-args', shape("Ongeldige dataset 'ds-2'", 'rows.0.a')],
    ['dataset.add', {}, 'invalid-args', 'Dataset moet een object zijn'],
    // Parameters, relations, formulas, styles, assets, meta and page: sound members.
    ['parameter.add', { parameter: { id: 'p-2', name: 'x', type: 'text' } }, 'invalid-args', shape("Ongeldige parameter 'p-2'", 'type')],
    ['parameter.update', { id: 'p-1', patch: { defaultValue: { a: 1 } } }, 'invalid-args', shape("Ongeldige parameter 'p-1'", 'defaultValue')],
    ['parameter.update', { id: 'p-1', patch: { required: 'ja' } }, 'invalid-args', shape("Ongeldige parameter 'p-1'", 'required')],
    ['relation.add', { relation: { id: 'rel-2', kind: 'one-to-many', parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'order' } }, 'invalid-args', shape("Ongeldige relatie 'rel-2'", 'kind')],
    ['expression.add', { expression: { id: '', name: 'ab', src: '1' } }, 'invalid-args', shape("Ongeldige formule ''", 'id')],
    ['expression.update', { id: 'fx-1', patch: null }, 'invalid-args', 'Patch moet een object zijn'],
    ['style.add', { style: { id: 'st-2', name: '' } }, 'invalid-args', shape("Ongeldige stijl 'st-2'", 'name')],
    ['style.add', { style: { id: 'st-2', name: 'X', halign: 'middle' } }, 'invalid-args', shape("Ongeldige stijl 'st-2'", 'halign')],
    ['style.update', { styleId: 'st-1', patch: { fontSize: 0 } }, 'invalid-args', shape("Ongeldige stijl 'st-1'", 'fontSize')],
    ['style.update', { styleId: 'st-1', patch: { name: undefined } }, 'invalid-args', shape("Ongeldige stijl 'st-1'", 'name')],
    ['asset.add', { asset: { id: 'a-1' } }, 'invalid-args', shape("Ongeldige asset 'a-1'", 'mime')],
    ['asset.add', { asset: { id: '../x', mime: 'image/png' } }, 'invalid-args', shape("Ongeldige asset '../x'", 'id')],
    ['meta.update', { createdAt: 'gisteren' }, 'invalid-args', shape('Ongeldige rapportgegevens', 'createdAt')],
    ['meta.update', { author: 5 }, 'invalid-args', shape('Ongeldige rapportgegevens', 'author')],
    ['page.update', { patch: { format: 'A4' } }, 'invalid-args', shape('Ongeldige pagina-instellingen', 'format')],
    ['page.update', { patch: { orientation: undefined } }, 'invalid-args', shape('Ongeldige pagina-instellingen', 'orientation')],
    ['page.update', { patch: { margins: { top: Infinity } } }, 'invalid-args', shape('Ongeldige pagina-instellingen', 'margins.top')],
    ['page.update', { patch: { widthMm: '100' } }, 'invalid-args', shape('Ongeldige pagina-instellingen', 'widthMm')],
    ['page.update', { patch: null }, 'invalid-args', 'Patch moet een object zijn'],
  ])('%s %j', (name, args, code, message) => {
    const store = busyStore();
    const before = state(store);
    expect(store.dispatch(name, args)).toEqual(refused(code, message));
    expect(state(store)).toEqual(before);
    expect(store.doc).toBe(before[0]);
  });
});

describe('what the checks let through', () => {
  test('an added element or band is stored as the loader reads it: defaults filled, unknown members dropped', () => {
    const store = busyStore();
    const bare = { id: 't9', kind: 'text', x: 1, y: 2, w: 3, h: 4, props: {}, selected: true };
    expect(store.dispatch('element.add', { bandId: 'b-rh', element: bare }).ok).toBe(true);
    expect(store.doc!.bands[0].elements[1]).toEqual({ id: 't9', kind: 'text', x: 1, y: 2, w: 3, h: 4, visible: true, locked: false, props: { wrap: true, canGrow: false } });
    expect(store.dispatch('band.add', { band: { id: 'b-x', type: 'group-header', height: 20, elements: [] } }).ok).toBe(true);
    expect(store.doc!.bands.at(-1)).toMatchObject({ visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false });
  });

  test('a patch may repeat the id it has, and a detail band may switch to a dataset that has its bound fields', () => {
    const store = busyStore();
    expect(store.dispatch('element.update', element('text-2', { id: 'text-2', x: 7 })).ok).toBe(true);
    expect(store.dispatch('dataset.update', { id: 'lines', patch: { fields: [{ id: 'order', type: 'number' }, { id: 'nr', type: 'number' }] } }).ok).toBe(true);
    expect(store.dispatch('band.update', { bandId: 'b-d', patch: { dataset: 'lines' } }).ok).toBe(true);
    const detail = store.doc!.bands.find(b => b.id === 'b-d')!;
    expect([detail.dataset, detail.elements[0]]).toMatchObject(['lines', { id: 'text-2', x: 7, binding: { field: 'nr' } }]);
  });

  test('a REST credential given with a dataset never reaches the document', () => {
    const store = busyStore();
    const source = { kind: 'rest', baseUrl: 'https://example.test/api', auth: 'bearer', credential: 'geheim', paging: 'none' };
    expect(store.dispatch('dataset.add', { dataset: dataset({ kind: 'rest', source }) }).ok).toBe(true);
    expect(store.dispatch('dataset.update', { id: 'orders', patch: { kind: 'rest', source } }).ok).toBe(true);
    expect(JSON.stringify(store.doc)).not.toContain('geheim');
  });
});

/** A fixed-seed generator of numbers in [0, 1) (mulberry32). */
function seededRandom(seed: number): () => number {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

type Step = [string, unknown];

/** Commands as the designer's screens send them, some of them ill-judged: the store must keep the document loadable. */
function randomStep(doc: ReportDocument, random: () => number, n: number): Step {
  const pick = <T>(items: readonly T[]): T | undefined => items[Math.floor(random() * items.length)];
  const int = (lo: number, hi: number) => lo + Math.floor(random() * (hi - lo + 1));
  const elements = doc.bands.flatMap(b => b.elements);
  const elementIds = () => elements.filter(() => random() < 0.4).map(e => e.id);
  const anElement = pick(elements);
  const aBand = pick(doc.bands)!;
  const aDataset = pick(doc.datasets);
  const aField = aDataset && pick(aDataset.fields);
  const aGroup = pick(doc.bands.filter(b => b.group))?.group;
  const aStyle = pick(doc.styles);
  const steps: (() => Step)[] = [
    () => ['selection.move', { ids: elementIds(), dx: int(-20, 20), dy: int(-20, 20) }],
    () => {
      const added = createElement(pick(ELEMENT_KINDS)!, { x: int(0, 300), y: int(0, 60) });
      const bound = added.ok && aField && random() < 0.3 ? { ...added.value, binding: { field: aField.id } } : added.ok && added.value;
      return ['element.add', { bandId: aBand.id, element: bound, index: random() < 0.3 ? 0 : undefined }];
    },
    () => ['element.update', { elementId: anElement?.id, patch: pick([
      { x: int(-10, 300), y: int(0, 80) }, { w: int(0, 200), h: int(0, 60) }, { locked: random() < 0.5 }, { name: `el ${n}` },
      { binding: aField && { dataset: random() < 0.5 ? aDataset!.id : undefined, field: aField.id } }, { binding: undefined },
      { style: aStyle?.id }, { style: { bold: true, fontSize: int(6, 30) } }, { conditions: [{ when: 'true', style: { italic: true } }] },
      { props: pick([{ text: 'Totaal {@total}' }, { thickness: 2 }, { shape: 'ellipse' }, { symbology: 'qr' }, { fit: 'cover' }]) },
    ]) }],
    () => ['elements.update', { updates: elementIds().map(id => ({ elementId: id, patch: { w: int(1, 120), h: int(1, 40) } })) }],
    () => ['elements.remove', { ids: elementIds() }],
    () => ['element.zorder', { ids: elementIds(), mode: pick(['front', 'back', 'forward', 'backward']) }],
    () => ['selection.align', { ids: elementIds(), mode: pick(['left', 'right', 'hcenter', 'top', 'bottom', 'vcenter']) }],
    () => ['selection.distribute', { ids: elementIds(), axis: pick(['horizontal', 'vertical']) }],
    () => ['band.add', { band: createBand(pick(['group-header', 'group-footer', 'detail', 'page-header'] as const)!, int(20, 120)), index: int(0, doc.bands.length) }],
    () => ['band.update', { bandId: aBand.id, patch: pick([
      { height: int(8, 200) }, { printWhen: pick(['1 = 1', ' ', '$klant <> null']) }, { keepTogether: random() < 0.5 },
      { dataset: aDataset?.id }, { dataset: undefined }, { style: aStyle?.id }, { visible: random() < 0.5 },
    ]) }],
    () => ['band.remove', { bandId: aBand.id }],
    () => ['group.add', random() < 0.5 ? {} : { by: aField?.id ?? 'nr' }],
    () => ['group.update', { pairId: aGroup?.pairId, patch: random() < 0.5 ? { by: 'klant' } : { level: (aGroup?.level ?? 1) + pick([-1, 1])! } }],
    () => ['group.pair', { headerId: pick(doc.bands.filter(b => b.type === 'group-header' && !b.group))?.id, footerId: pick(doc.bands.filter(b => b.type === 'group-footer' && !b.group))?.id }],
    () => ['page.update', { patch: pick([
      { orientation: pick(['portrait', 'landscape']) }, { format: 'custom', widthMm: int(5, 2500), heightMm: int(5, 2500) }, { format: 'a5' },
      { margins: { left: int(-5, 30) } }, { watermark: { text: 'CONCEPT', opacity: random() } }, { watermark: null },
    ]) }],
    () => ['dataset.add', { dataset: { id: `ds-${n}`, name: `Set ${n}`, kind: 'manual', fields: [{ id: 'a', type: 'string' }, { id: 'nr', type: 'number' }], rows: [{ a: 'x', nr: n }] } }],
    () => ['dataset.update', { id: aDataset?.id, patch: pick([
      { name: `Set ${n}` }, { rows: [...(aDataset?.rows ?? []), { nr: n, klant: null }] },
      { fields: aDataset?.fields.filter(() => random() < 0.7) }, { fields: [...(aDataset?.fields ?? []), { id: `f${n}`, type: 'date' }] },
    ]) }],
    () => ['dataset.removeField', { id: aDataset?.id, fieldId: aField?.id }],
    () => ['dataset.remove', { id: aDataset?.id }],
    () => ['parameter.add', { parameter: { id: `p-${n}`, name: `p${n}`, type: pick(['string', 'number', 'date', 'boolean']), required: false } }],
    () => ['parameter.update', { id: pick(doc.parameters)?.id, patch: pick([{ label: 'Klant' }, { defaultValue: n }, { name: `q${n}` }]) }],
    () => ['parameter.remove', { id: pick(doc.parameters)?.id }],
    () => {
      const child = pick(doc.datasets);
      return ['relation.add', { relation: { id: `rel-${n}`, kind: 'master-detail', parent: aDataset?.id, child: child?.id, parentKey: aField?.id, childKey: child && pick(child.fields)?.id } }];
    },
    () => ['relation.remove', { id: pick(doc.relations)?.id }],
    () => ['expression.add', { expression: { id: `fx-${n}`, name: `f${n}`, src: `${n} * 2` } }],
    () => ['expression.update', { id: pick(doc.expressions)?.id, patch: { src: `${n} + 1` } }],
    () => ['expression.rename', { id: pick(doc.expressions)?.id, name: `g${n}` }],
    () => ['expression.remove', { id: pick(doc.expressions)?.id }],
    () => ['style.add', { style: { id: `st-${n}`, name: `Stijl ${n}`, fontSize: int(6, 20) } }],
    () => ['style.update', { styleId: aStyle?.id, patch: { color: '#336699', halign: pick(['left', 'center', 'right']) } }],
    () => ['style.remove', { styleId: aStyle?.id }],
    () => ['asset.add', { asset: { id: `a-${n}`, mime: 'image/png', name: 'logo.png', width: 10, height: 10 } }],
    () => ['meta.update', pick([{ name: `Rapport ${n}` }, { description: 'Maandoverzicht' }, { author: undefined }])],
  ];
  // Element steps come up three times as often: they are most of what the designer sends.
  return (random() < 0.5 ? steps[Math.floor(random() * 8)] : pick(steps)!)();
}

describe('a long run of commands keeps the document loadable', () => {
  test.each([1, 2, 3])('seed %i: 400 steps, with undo and redo among them', seed => {
    const random = seededRandom(seed);
    const store = createDocumentStore({ now: () => 0 });
    store.open(sampleDocument(), { docVersion: 1 });
    let accepted = 0;
    for (let n = 0; n < 400; n++) {
      const before = store.doc;
      if (random() < 0.05) { store.undo(); continue; }
      if (random() < 0.03) { store.redo(); continue; }
      const [name, args] = randomStep(store.doc!, random, n);
      const result = store.dispatch(name, args);
      if (!result.ok) expect(store.doc).toBe(before);
      else accepted += 1;
      const loaded = parseDocument(JSON.parse(JSON.stringify(store.doc)));
      expect(loaded.ok || `step ${n} ${name} ${JSON.stringify(args)}: ${loaded.error.message}`).toBe(true);
    }
    // The run must do real work, not be refused throughout.
    expect(accepted).toBeGreaterThan(150);
  });
});
