import { describe, expect, test } from 'vitest';
import { createBand } from './bands';
import { createDocumentStore } from './store';
import { sampleDocument } from './testFixtures';
import type { Band, ChartElement, ReportDocument, ReportElement } from './types';

function run(name: string, args: unknown, change: (doc: ReportDocument) => void = () => {}) {
  const doc = sampleDocument();
  change(doc);
  const store = createDocumentStore({ now: () => 0 });
  store.replace(doc, 1);
  const result = store.dispatch(name, args);
  return { result, doc: store.doc!, before: doc };
}

const text = (id: string, x: number, y: number, w = 10, h = 10, locked = false): ReportElement =>
  ({ id, kind: 'text', x, y, w, h, visible: true, locked, props: { wrap: true, canGrow: false } });
const withElements = (...elements: ReportElement[]) => (doc: ReportDocument) => { doc.bands[0].elements = elements; };
const ids = (doc: ReportDocument, band = 0) => doc.bands[band].elements.map(e => e.id);
const rects = (doc: ReportDocument) => doc.bands[0].elements.map(e => [e.x, e.y]);
const groupBand = (id: string, type: Band['type'], level: number, pairId: string): Band =>
  ({ ...createBand(type, 20), id, group: { level, by: 'klant', pairId } });
const bandsSummary = (doc: ReportDocument) => doc.bands.map(b => (b.group ? `${b.type}:${b.group.level}` : b.type));

describe('refusals', () => {
  const noDetail = (doc: ReportDocument) => { doc.bands = doc.bands.filter(b => b.type !== 'detail'); };
  const orphans = (doc: ReportDocument) => { doc.bands.push({ ...createBand('group-header'), id: 'oh' }, { ...createBand('group-footer'), id: 'of' }); };
  const inUse = (doc: ReportDocument) => { doc.bands[0].printWhen = '@total > 1'; };
  test.each<[string, unknown, string, string, ((doc: ReportDocument) => void)?]>([
    ['meta.update', { name: '  ' }, 'invalid-args', 'Naam mag niet leeg zijn'],
    ['element.add', { bandId: 'nope', element: text('t9', 0, 0) }, 'missing-band', "Onbekende band 'nope'"],
    ['element.add', { bandId: 'b-rh', element: text('text-1', 0, 0) }, 'duplicate-id', "Element-id 'text-1' bestaat al"],
    ['element.add', { bandId: 'b-rh', element: text('text-2', 0, 0) }, 'duplicate-id', "Element-id 'text-2' bestaat al"],
    ['element.update', { elementId: 'text-1', patch: { x: 50, props: { wrap: 'yes' } } }, 'invalid-args', "Ongeldige props voor text-element 'text-1'"],
    ['element.update', { elementId: 'line-1', patch: { conditions: {} } }, 'invalid-args', 'Conditions moet een lijst van regels zijn'],
    ['element.update', { elementId: 'line-1', patch: { conditions: [{ when: '', style: {} }] } }, 'invalid-args', 'Ongeldige conditie-regel (when mag niet leeg zijn)'],
    ['element.zorder', { ids: ['x', 'y'], mode: 'front' }, 'missing-element', 'Geen van de geselecteerde elementen bestaat'],
    ['elements.update', { updates: [] }, 'invalid-args', 'Updates moet een niet-lege lijst zijn'],
    ['elements.update', { updates: [{ elementId: 'text-1', patch: { x: 5 } }, { elementId: 'zz', patch: { x: 5 } }] }, 'missing-element', "Onbekend element 'zz'"],
    ['elements.remove', { ids: 'text-1' }, 'invalid-args', 'Ids moet een niet-lege lijst zijn'],
    ['selection.move', { ids: ['text-1', 'zz'], dx: 1, dy: 1 }, 'missing-element', "Onbekend element 'zz'"],
    ['selection.distribute', { ids: ['a', 'b', 'c'], axis: 'horizontal' }, 'invalid-args', 'Verdelen vereist minstens 3 elementen', withElements(text('a', 0, 0), text('b', 5, 0), text('c', 9, 0, 10, 10, true))],
    ['band.add', { band: { ...createBand('group-header'), id: 'b-rh' } }, 'duplicate-id', "Band-id 'b-rh' bestaat al"],
    ['band.add', { band: createBand('detail') }, 'singleton-band', "Bandtype 'detail' mag maar één keer voorkomen"],
    ['band.update', { bandId: 'b-rh', patch: { height: 0 } }, 'invalid-args', 'Bandhoogte moet groter dan 0 zijn'],
    ['band.update', { bandId: 'b-rh', patch: { height: 40 } }, 'band-content', 'Bandhoogte mag niet kleiner dan 50 zijn', d => { withElements(text('a', 0, 30, 10, 20), text('b', 0, 100))(d); d.bands[0].height = 80; }],
    ['band.update', { bandId: 'b-rh', patch: { height: 5 } }, 'band-content', 'Bandhoogte mag niet kleiner dan 8 zijn', withElements()],
    ['band.update', { bandId: 'b-rh', patch: { printWhen: '1 +' } }, 'invalid-args', 'Ongeldige printvoorwaarde (expressie parseert niet)'],
    ['band.remove', { bandId: 'b-d' }, 'core-band', "Bandtype 'detail' hoort bij elk rapport en kan niet verwijderd worden"],
    ['group.add', {}, 'missing-band', 'Geen detail-band in dit rapport', noDetail],
    ['group.add', { by: ' ' }, 'invalid-args', 'Group-by mag niet leeg zijn'],
    ['group.update', { pairId: 'nope', patch: { by: 'x' } }, 'missing-band', "Onbekende of onvolledige groep 'nope'"],
    ['group.update', { pairId: 'g1', patch: { by: '' } }, 'invalid-args', 'Group-by mag niet leeg zijn'],
    ['group.update', { pairId: 'g1', patch: { level: 3 } }, 'invalid-args', 'Level mag alléén één stap verschuiven (1 → 3)'],
    ['group.update', { pairId: 'g1', patch: { level: 2 } }, 'missing-band', 'Geen compleet paar op doelniveau 2'],
    ['group.pair', { headerId: 'oh', footerId: 'of' }, 'missing-band', 'Geen detail-band in dit rapport', d => { orphans(d); noDetail(d); }],
    ['group.pair', { headerId: 'b-gh', footerId: 'of' }, 'invalid-args', 'group.pair verwacht een orphan group-header én -footer (zonder group-blok)', orphans],
    ['page.update', { patch: { unit: 'px' } }, 'invalid-args', 'Unit-wissel (mm↔px) zonder conversie is niet toegestaan'],
    ['page.update', { patch: { watermark: { text: '' } } }, 'invalid-args', 'Ongeldige watermerkinstellingen'],
    ['page.update', { patch: { format: 'custom', widthMm: 100 } }, 'invalid-args', 'Custom-formaat vereist afmetingen binnen 12..2160 mm'],
    ['page.update', { patch: { margins: { left: -1 } } }, 'invalid-args', 'Marge mag niet negatief zijn'],
    ['dataset.add', { dataset: { id: 'orders', name: 'X', kind: 'manual', fields: [], rows: [] } }, 'duplicate-id', "Dataset-id 'orders' bestaat al"],
    ['dataset.update', { id: 'nope', patch: {} }, 'missing-dataset', "Onbekende dataset 'nope'"],
    ['dataset.update', { id: 'orders', patch: { name: '' } }, 'invalid-args', 'Datasetnaam mag niet leeg zijn'],
    ['dataset.removeField', { id: 'orders', fieldId: 'zz' }, 'unknown-field', "Onbekend veld 'zz' in 'orders'"],
    ['dataset.remove', { id: 'nope' }, 'missing-dataset', "Onbekende dataset 'nope'"],
    ['parameter.add', { parameter: { id: 'p-1', name: 'x', type: 'string', required: false } }, 'duplicate-id', "Parameter-id 'p-1' bestaat al"],
    ['parameter.add', { parameter: { id: 'p-2', name: 'klant', type: 'string', required: false } }, 'duplicate-name', "Parameternaam 'klant' bestaat al"],
    ['parameter.add', { parameter: { id: 'p-2', name: '2x', type: 'string', required: false } }, 'invalid-args', "Parameternaam '2x' is geen veilige identifier"],
    ['parameter.update', { id: 'p-1', patch: { id: 'p-9' } }, 'invalid-args', 'Parameter-id is onveranderlijk'],
    ['parameter.update', { id: 'p-1', patch: { name: 'a b' } }, 'invalid-args', "Parameternaam 'a b' is geen veilige identifier"],
    ['parameter.remove', { id: 'nope' }, 'missing-parameter', "Onbekende parameter 'nope'"],
    ['relation.add', { relation: { id: 'rel-1', kind: 'master-detail', parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'order' } }, 'duplicate-id', "Relatie-id 'rel-1' bestaat al"],
    ['relation.add', { relation: { id: 'rel-2', kind: 'master-detail', parent: 'orders', child: 'nope', parentKey: 'nr', childKey: 'order' } }, 'missing-dataset', "Onbekende dataset in relatie ('orders', 'nope')"],
    ['relation.add', { relation: { id: 'rel-2', kind: 'master-detail', parent: 'orders', child: 'lines', parentKey: 'zz', childKey: 'order' } }, 'unknown-field', "Onbekend parentKey 'zz' in 'orders'"],
    ['relation.add', { relation: { id: 'rel-2', kind: 'master-detail', parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'zz' } }, 'unknown-field', "Onbekend childKey 'zz' in 'lines'"],
    ['relation.remove', { id: 'nope' }, 'missing-relation', "Onbekende relatie 'nope'"],
    ['expression.add', { expression: { id: 'fx-1', name: 'x', src: '1' } }, 'duplicate-id', "Formule-id 'fx-1' bestaat al"],
    ['expression.add', { expression: { id: 'fx-2', name: 'total', src: '1' } }, 'duplicate-name', "Formulenaam 'total' bestaat al"],
    ['expression.add', { expression: { id: 'fx-2', name: 'a-b', src: '1' } }, 'invalid-args', "Formulenaam 'a-b' is geen veilige identifier"],
    ['expression.add', { expression: { id: 'fx-2', name: 'ab', src: ' ' } }, 'invalid-args', 'Formule-src mag niet leeg zijn'],
    ['expression.update', { id: 'fx-1', patch: { id: 'fx-9' } }, 'invalid-args', 'Formule-id is onveranderlijk'],
    ['expression.update', { id: 'fx-1', patch: { name: 'total' } }, 'invalid-args', 'Formulenaam wijzigt alléén via expression.rename (verwijzingen volgen mee)'],
    ['expression.update', { id: 'fx-1', patch: { src: '' } }, 'invalid-args', 'Formule-src mag niet leeg zijn'],
    ['expression.rename', { id: 'nope', name: 'x' }, 'missing-expression', "Onbekende formule 'nope'"],
    ['expression.rename', { id: 'fx-1', name: '9' }, 'invalid-args', "Formulenaam '9' is geen veilige identifier"],
    ['expression.rename', { id: 'fx-1', name: 'other' }, 'duplicate-name', "Formulenaam 'other' bestaat al", d => { d.expressions.push({ id: 'fx-2', name: 'other', src: '2' }); }],
    ['expression.remove', { id: 'fx-1' }, 'expression-in-use', "Formule 'total' is in gebruik", inUse],
    ['style.add', { style: { id: 'st-1', name: 'X' } }, 'duplicate-id', "Stijl-id 'st-1' bestaat al"],
    ['style.update', { styleId: 'nope', patch: {} }, 'missing-style', "Onbekende stijl 'nope'"],
    ['style.update', { styleId: 'st-1', patch: { id: 'st-2' } }, 'invalid-args', 'Stijl-id is onveranderlijk'],
    ['style.remove', { styleId: 'st-1' }, 'style-in-use', "Stijl 'st-1' is in gebruik"],
    ['asset.add', { asset: { id: 'placeholder', mime: 'image/png' } }, 'duplicate-id', "Asset-id 'placeholder' bestaat al"],
  ])('%s %j → %s', (name, args, code, message, change) => {
    const { result, doc, before } = run(name, args, change);
    expect(result).toEqual({ ok: false, error: { code, message } });
    expect(doc).toEqual(before);
  });
});

describe('effects', () => {
  test('a refused patch leaves the part of it that was valid undone', () => {
    const { result, doc } = run('element.update', { elementId: 'text-1', patch: { x: 50, props: { text: 'a' } } });
    expect(result.ok).toBe(true);
    expect(doc.bands[0].elements[0]).toMatchObject({ x: 50, props: { text: 'a', wrap: true } });
    const barcode = run('element.update', { elementId: 'image-1', patch: { x: 9, props: { fit: 'stretch' } } });
    expect(barcode.doc.bands[2].elements[1].x).toBe(0);
  });

  test('adding an image element adds the placeholder asset when there is none', () => {
    const image: ReportElement = { id: 'image-9', kind: 'image', x: 0, y: 0, w: 10, h: 10, visible: true, locked: false, props: { assetId: 'placeholder', fit: 'contain' } };
    const { doc } = run('element.add', { bandId: 'b-rh', element: image, index: 0 }, d => { d.assets = []; d.bands[2].elements.splice(1, 1); });
    expect(ids(doc)).toEqual(['image-9', 'text-1']);
    expect(doc.assets).toEqual([{ id: 'placeholder', mime: 'image/png', name: 'placeholder' }]);
  });

  const five = withElements(text('a', 0, 0), text('b', 0, 0), text('c', 0, 0), text('d', 0, 0), text('e', 0, 0));
  test.each<[string, string[], string[]]>([
    ['front', ['b', 'd'], ['a', 'c', 'e', 'b', 'd']],
    ['back', ['b', 'd'], ['b', 'd', 'a', 'c', 'e']],
    ['forward', ['b', 'e'], ['a', 'c', 'b', 'd', 'e']],
    ['forward', ['c', 'd'], ['a', 'b', 'e', 'c', 'd']],
    ['backward', ['a', 'c'], ['a', 'c', 'b', 'd', 'e']],
    ['backward', ['c', 'd'], ['a', 'c', 'd', 'b', 'e']],
  ])('z-order %s of %j', (mode, selection, want) => {
    expect(ids(run('element.zorder', { ids: [...selection, 'elsewhere'], mode }, five).doc)).toEqual(want);
  });

  const three = withElements(text('a', 0, 0, 10, 10), text('b', 40, 20, 20, 30), text('c', 100, 5, 10, 10, true));
  test.each<[string, number[][]]>([
    ['left', [[0, 0], [0, 20], [100, 5]]],
    ['right', [[50, 0], [40, 20], [100, 5]]],
    ['hcenter', [[25, 0], [20, 20], [100, 5]]],
    ['top', [[0, 0], [40, 0], [100, 5]]],
    ['bottom', [[0, 40], [40, 20], [100, 5]]],
    ['vcenter', [[0, 20], [40, 10], [100, 5]]],
  ])('align %s leaves the locked element alone', (mode, want) => {
    expect(rects(run('selection.align', { ids: ['a', 'b', 'c'], mode }, three).doc)).toEqual(want);
  });

  test('distribute places unlocked elements with equal gaps, in order of position', () => {
    const four = withElements(text('a', 0, 0, 10), text('b', 100, 0, 30), text('c', 20, 0, 10), text('d', 0, 0, 10, 10, true));
    expect(rects(run('selection.distribute', { ids: ['a', 'b', 'c', 'd'], axis: 'horizontal' }, four).doc)).toEqual([[0, 0], [100, 0], [50, 0], [0, 0]]);
    expect(rects(run('selection.distribute', { ids: ['a', 'b', 'c'], axis: 'vertical' }, withElements(text('a', 0, 0, 10, 10), text('b', 0, 50, 10, 20), text('c', 0, 12, 10, 10))).doc))
      .toEqual([[0, 0], [0, 50], [0, 25]]);
  });

  test('move skips locked elements', () => {
    const { doc } = run('selection.move', { ids: ['a', 'c'], dx: 3, dy: -2 }, three);
    expect(rects(doc)).toEqual([[3, -2], [40, 20], [100, 5]]);
  });

  test('band.update trims printWhen, removes it when empty, and merges the rest', () => {
    const set = run('band.update', { bandId: 'b-rh', patch: { printWhen: '  1 = 1 ', keepTogether: true } }).doc;
    expect(set.bands[0]).toMatchObject({ printWhen: '1 = 1', keepTogether: true });
    const cleared = run('band.update', { bandId: 'b-rh', patch: { printWhen: ' ' } }, d => { d.bands[0].printWhen = 'true'; }).doc;
    expect('printWhen' in cleared.bands[0]).toBe(false);
  });

  test('removing a group band removes its partner and renumbers levels by first occurrence', () => {
    const nested = (d: ReportDocument) => {
      d.bands.splice(1, 0, groupBand('g0h', 'group-header', 2, 'g0'));
      d.bands.splice(2, 0, groupBand('g2h', 'group-header', 3, 'g2'));
      d.bands.push(groupBand('g2f', 'group-footer', 3, 'g2'), groupBand('g0f', 'group-footer', 2, 'g0'));
      // levels now: g0 = 2, g2 = 3, g1 = 1 (innermost in the list but level 1)
    };
    const { doc } = run('band.remove', { bandId: 'g0f' }, nested);
    expect(bandsSummary(doc)).toEqual(['report-header', 'group-header:1', 'group-header:2', 'detail', 'group-footer:2', 'group-footer:1']);
    expect(doc.bands.find(b => b.id === 'g2h')!.group!.level).toBe(1);
  });

  test('group.add makes the innermost group around the detail band', () => {
    const { doc } = run('group.add', {}, d => { d.bands.splice(2, 0, groupBand('g2h', 'group-header', 2, 'g2')); d.bands.splice(4, 0, groupBand('g2f', 'group-footer', 2, 'g2')); });
    expect(bandsSummary(doc)).toEqual(['report-header', 'group-header:1', 'group-header:2', 'group-header:3', 'detail', 'group-footer:3', 'group-footer:2', 'group-footer:1']);
    const added = doc.bands[3];
    expect(added).toMatchObject({ height: 40, visible: true, keepTogether: false, elements: [], group: { by: 'nr' } });
    expect(added.group!.pairId).toMatch(/^band-/);
    expect(doc.bands[5].group).toEqual(added.group);
    expect(run('group.add', { by: ' klant ' }).doc.bands[2].group!.by).toBe('klant');
    expect(run('group.add', {}, d => { d.datasets = []; d.relations = []; delete d.bands[2].dataset; d.bands[2].elements = []; }).doc.bands[2].group!.by).toBe('1');
  });

  test('group.update swaps levels with the neighbouring pair and sets by on both bands', () => {
    const twoLevels = (d: ReportDocument) => { d.bands.splice(2, 0, groupBand('g2h', 'group-header', 2, 'g2')); d.bands.splice(4, 0, groupBand('g2f', 'group-footer', 2, 'g2')); };
    const { doc } = run('group.update', { pairId: 'g2', patch: { level: 1, by: ' nr ' } }, twoLevels);
    expect(bandsSummary(doc)).toEqual(['report-header', 'group-header:2', 'group-header:1', 'detail', 'group-footer:1', 'group-footer:2']);
    expect(doc.bands.filter(b => b.group?.pairId === 'g2').map(b => b.group!.by)).toEqual(['nr', 'nr']);
  });

  test('a group order is set on both bands by group.add and group.update; an unknown order is refused', () => {
    const added = run('group.add', { sort: 'asc' }).doc.bands.filter(b => b.group?.level === 2);
    expect(added.map(b => b.group!.sort)).toEqual(['asc', 'asc']);
    const { doc } = run('group.update', { pairId: 'g1', patch: { sort: 'desc' } });
    expect(doc.bands.filter(b => b.group).map(b => b.group!.sort)).toEqual(['desc', 'desc']);
    expect(run('group.add', {}).doc.bands.some(b => b.group && 'sort' in b.group)).toBe(false);
    for (const [name, args] of [['group.add', { sort: 'up' }], ['group.update', { pairId: 'g1', patch: { sort: 1 } }]] as const) {
      expect(run(name, args).result).toMatchObject({ ok: false, error: { code: 'invalid-args' } });
    }
  });

  test('group.pair gives orphans a group and moves them around the detail band', () => {
    const { doc } = run('group.pair', { headerId: 'oh', footerId: 'of' }, d => {
      d.bands.unshift({ ...createBand('group-footer'), id: 'of' });
      d.bands.push({ ...createBand('group-header'), id: 'oh' });
    });
    expect(doc.bands.map(b => b.id)).toEqual(['b-rh', 'b-gh', 'oh', 'b-d', 'of', 'b-gf']);
    expect(doc.bands[2].group).toEqual({ level: 2, by: 'nr', pairId: doc.bands[4].group!.pairId });
  });

  test('locale.set sets and removes the report locale and refuses others', () => {
    expect(run('locale.set', { locale: 'fr-FR' }).doc.locale).toBe('fr-FR');
    expect('locale' in run('locale.set', { locale: null }, d => { d.locale = 'nl-NL'; }).doc).toBe(false);
    expect(run('locale.set', { locale: 'de-DE' }).result).toMatchObject({ ok: false, error: { code: 'invalid-args' } });
  });

  test('page.update merges margins by side, sets and removes the watermark', () => {
    const { doc } = run('page.update', { patch: { margins: { left: 20 }, watermark: { text: 'CONCEPT', opacity: 0.5 }, orientation: 'landscape' } });
    expect(doc.page).toMatchObject({ orientation: 'landscape', margins: { top: 10, right: 10, bottom: 10, left: 20 }, watermark: { text: 'CONCEPT', opacity: 0.5 } });
    const removed = run('page.update', { patch: { watermark: null } }, d => { d.page.watermark = { text: 'X' }; }).doc;
    expect('watermark' in removed.page).toBe(false);
    expect(run('page.update', { patch: { format: 'custom', widthMm: 100, heightMm: 12 } }).doc.page.format).toBe('custom');
  });

  test('dataset.remove of the first dataset clears the bindings, chart datasets and relations that relied on it', () => {
    const chart: ChartElement = { id: 'c1', kind: 'chart', x: 0, y: 0, w: 100, h: 80, visible: true, locked: false,
      props: { chartType: 'bar', category: 'klant', series: [], dataset: 'orders' } };
    const { doc } = run('dataset.remove', { id: 'orders' }, d => {
      d.bands[0].elements[0].binding = { field: 'nr' };
      d.bands[0].elements.push(structuredClone(chart));
    });
    expect(doc.bands[0].elements[0].binding).toBeUndefined();
    expect(doc.bands[0].elements.at(-1)?.props).not.toHaveProperty('dataset');
    expect(doc.bands[2].elements[0].binding).toBeUndefined();
    expect(doc.bands[2].dataset).toBeUndefined();
    expect(doc.relations).toEqual([]);
  });

  test('dataset.removeField drops the field, its cells and what referred to it', () => {
    const { doc } = run('dataset.removeField', { id: 'orders', fieldId: 'nr' });
    expect(doc.datasets[0].fields.map(f => f.id)).toEqual(['klant']);
    expect(doc.datasets[0].rows).toEqual([{ klant: 'A' }, { klant: 'B', extra: true }]);
    expect(doc.bands[2].elements[0].binding).toBeUndefined();
    expect(doc.relations).toEqual([]);
  });

  test('dataset.update with new fields cleans references; without fields it only merges', () => {
    expect(run('dataset.update', { id: 'lines', patch: { fields: [{ id: 'ordernr', type: 'number' }] } }).doc.relations).toEqual([]);
    expect(run('dataset.update', { id: 'lines', patch: { name: 'Lijnen' } }).doc.datasets[1].name).toBe('Lijnen');
  });

  test('expression.rename rewrites references but not quoted text; remove works once unused', () => {
    const { result, doc } = run('expression.rename', { id: 'fx-1', name: 'amount' }, d => {
      d.bands[0].printWhen = "SUM(@total) > 0 and '@total' = 'x'";
      (d.bands[0].elements[0].props as { text: string }).text = 'Totaal {@total}';
    });
    expect(result.ok).toBe(true);
    expect(doc.expressions[0].name).toBe('amount');
    expect(doc.bands[0].printWhen).toBe("SUM(@amount) > 0 and '@total' = 'x'");
    expect(doc.bands[0].elements[0].props).toMatchObject({ text: 'Totaal {@amount}' });
    expect(run('expression.remove', { id: 'fx-1' }).doc.expressions).toEqual([]);
  });

  test('style.remove of an unused style, asset.add and parameter.update', () => {
    expect(run('style.remove', { styleId: 'st-1' }, d => { delete d.bands[0].style; delete d.bands[0].elements[0].style; }).doc.styles).toEqual([]);
    expect(run('asset.add', { asset: { id: 'a-1', mime: 'image/png' } }).doc.assets.map(a => a.id)).toEqual(['placeholder', 'a-1']);
    expect(run('parameter.update', { id: 'p-1', patch: { name: 'klantnaam', label: 'Klant' } }).doc.parameters[0]).toMatchObject({ name: 'klantnaam', label: 'Klant' });
  });
});
