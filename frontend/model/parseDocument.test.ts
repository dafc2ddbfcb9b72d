import { describe, expect, test } from 'vitest';
import { migrateDocument } from './migrate';
import { parseDocument } from './parseDocument';
import { sampleDocument } from './testFixtures';
import type { Band, ReportDocument } from './types';

type Doc = ReportDocument & Record<string, unknown>;
const band = (doc: Doc, type: Band['type']) => doc.bands.find(b => b.type === type)!;
const detail = (doc: Doc) => band(doc, 'detail');
const groupBand = (id: string, type: Band['type'], level: number, by = 'klant'): Band => ({
  id, type, height: 20, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false,
  group: { level, by, pairId: id.replace(/-(h|f)$/, '') }, elements: [],
});

function messageOf(value: unknown): string {
  const result = parseDocument(value);
  if (result.ok) return 'ok';
  expect(result.error.kind).toBe('DocFormatError');
  return result.error.message;
}

const schemaMessage = (path: string, reason: string) => `doc.json voldoet niet aan het schema (${path}: ${reason})`;

describe('cross-reference rules, one broken at a time', () => {
  test.each<[string, (doc: Doc) => void, string, string]>([
    ['1 dataset id', d => { d.datasets[1].id = 'orders'; }, 'datasets.1', "datasets: dubbel id 'orders'"],
    ['1 band id', d => { d.bands[1].id = 'b-rh'; }, 'bands.1', "bands: dubbel id 'b-rh'"],
    ['1 formula id', d => { d.expressions.push({ id: 'fx-1', name: 'other', src: '2' }); }, 'expressions.1', "expressions: dubbel id 'fx-1'"],
    ['2 field id', d => { d.datasets[0].fields[1].id = 'nr'; }, 'datasets.0.fields.1', "dataset 'Orders': dubbel veld-id 'nr'"],
    ['3 element id across bands', d => { detail(d).elements[1].id = 'text-1'; }, 'bands.2.elements.1', "element: dubbel id 'text-1'"],
    ['4 parameter name', d => { d.parameters.push({ id: 'p-2', name: 'klant', type: 'number', required: false }); }, 'parameters.1', "parameter: dubbele naam 'klant'"],
    ['5 formula name', d => { d.expressions.push({ id: 'fx-2', name: 'total', src: '2' }); }, 'expressions.1', "formule: dubbele naam 'total'"],
    ['6 custom without sizes', d => { d.page.format = 'custom'; d.page.widthMm = 100; }, 'page', 'custom-formaat vereist widthMm en heightMm'],
    ['7 custom out of range', d => { Object.assign(d.page, { format: 'custom', widthMm: 11.9, heightMm: 100 }); }, 'page', 'custom-afmetingen buiten 12..2160 mm'],
    ['8 second detail', d => { d.bands.push({ ...detail(d), id: 'b-d2', elements: [] }); }, 'bands.4', "bandtype 'detail' mag maar één keer voorkomen"],
    ['9 dataset on header', d => { d.bands[0].dataset = 'orders'; }, 'bands.0', 'dataset alleen op detail-band'],
    ['10 group on detail', d => { detail(d).group = { level: 1, by: 'x', pairId: 'g9' }; }, 'bands.2', 'group alleen op group-header/footer'],
    ['11 header without footer', d => { d.bands.splice(3, 1); }, 'bands', "pairId 'g1' hoort bij exact één group-footer"],
    ['11 header with two footers', d => { d.bands.push({ ...d.bands[3], id: 'b-gf2' }); }, 'bands', "pairId 'g1' hoort bij exact één group-footer"],
    ['12 pair differs in by', d => { d.bands[3].group!.by = 'nr'; }, 'bands', "pairId 'g1': level/by verschillen tussen header en footer"],
    ['13 orphan footer', d => { d.bands.push(groupBand('g7-f', 'group-footer', 1)); }, 'bands', "pairId 'g7' heeft geen group-header"],
    ['14 levels 1 and 3', d => { d.bands.push(groupBand('g3-h', 'group-header', 3), groupBand('g3-f', 'group-footer', 3)); }, 'bands', 'group-levels moeten aaneengesloten 1..n zijn'],
    ['15 band dataset', d => { detail(d).dataset = 'nope'; }, 'bands.2', "onbekende dataset 'nope'"],
    ['16 binding dataset', d => { detail(d).elements[0].binding = { dataset: 'nope', field: 'nr' }; }, 'bands.2.elements.0.binding', "onbekende dataset 'nope'"],
    ['17 field of band dataset', d => { detail(d).elements[0].binding = { field: 'order' }; }, 'bands.2.elements.0.binding', "onbekend veld 'order' in 'orders'"],
    ['17 field of first dataset', d => { d.bands[0].elements[0].binding = { field: 'zz' }; }, 'bands.0.elements.0.binding', "onbekend veld 'zz' in 'orders'"],
    ['18 image asset', d => { (detail(d).elements[1].props as { assetId: string }).assetId = 'a-x'; }, 'bands.2.elements.1.props.assetId', "onbekende asset 'a-x'"],
    ['19 line 0 x 0', d => { detail(d).elements[2].w = 0; }, 'bands.2.elements.2', 'lijn heeft w en h beide 0'],
    ['20 relation parent', d => { d.relations[0].parent = 'nope'; }, 'relations.0', "onbekende parent 'nope'"],
    ['21 relation child', d => { d.relations[0].child = 'nope'; }, 'relations.0', "onbekende child 'nope'"],
    ['22 parent key', d => { d.relations[0].parentKey = 'order'; }, 'relations.0', "onbekend parentKey 'order'"],
    ['23 child key', d => { d.relations[0].childKey = 'nr'; }, 'relations.0', "onbekend childKey 'nr'"],
    ['24 band style', d => { d.bands[0].style = 'st-x'; }, 'bands.0', "onbekende stijl 'st-x'"],
    ['25 element style', d => { d.bands[0].elements[0].style = 'st-x'; }, 'bands.0.elements.0', "onbekende stijl 'st-x'"],
    // Order: an earlier rule wins over a later one, and band by band wins within rules 15 to 19.
    ['order: 1 before 25', d => { d.bands[0].style = 'st-x'; d.datasets[1].id = 'orders'; }, 'datasets.1', "datasets: dubbel id 'orders'"],
    ['order: band 0 element before band 2', d => { d.bands[0].elements[0].binding = { field: 'zz' }; detail(d).dataset = 'nope'; }, 'bands.0.elements.0.binding', "onbekend veld 'zz' in 'orders'"],
  ])('%s', (_name, breakIt, path, reason) => {
    const doc = sampleDocument() as Doc;
    breakIt(doc);
    expect(messageOf(doc)).toBe(schemaMessage(path, reason));
  });

  test.each<[string, (doc: Doc) => void]>([
    ['a vertical line', d => { Object.assign(detail(d).elements[2], { w: 0, h: 40 }); }],
    ['two group headers at one level in distinct pairs', d => { d.bands.push(groupBand('g2-h', 'group-header', 1), groupBand('g2-f', 'group-footer', 1)); }],
    ['a binding to a missing first dataset is not checked', d => { d.datasets = []; d.relations = []; detail(d).dataset = undefined; }],
  ])('valid: %s', (_name, change) => {
    const doc = sampleDocument() as Doc;
    change(doc);
    expect(messageOf(doc)).toBe('ok');
  });
});

describe('structure', () => {
  test.each<[string, unknown, string]>([
    ['null', null, 'doc.json is geen JSON-object'],
    ['an array', [], 'doc.json is geen JSON-object'],
    ['a string', 'x', 'doc.json is geen JSON-object'],
    ['no meta', { ...sampleDocument(), meta: undefined }, schemaMessage('meta', 'ontbreekt')],
    ['a wrong type', { ...sampleDocument(), bands: {} }, schemaMessage('bands', 'verwacht Array, kreeg Object')],
    ['an unknown element kind', (() => { const d = sampleDocument(); (d.bands[0].elements[0] as { kind: string }).kind = 'sparkline'; return d; })(), schemaMessage('bands.0.elements.0.kind', 'onbekend element-kind')],
    ['an unsafe parameter name', (() => { const d = sampleDocument(); d.parameters[0].name = '1x'; return d; })(), schemaMessage('parameters.0.name', 'Veilige identifier verwacht ([A-Za-z_][A-Za-z0-9_]*)')],
    ['an offset timestamp', (() => { const d = sampleDocument(); d.meta.createdAt = '2025-01-15T10:00:00+01:00'; return d; })(), schemaMessage('meta.createdAt', 'ISO-8601 UTC-tijdstip verwacht')],
    ['a 30th of February', (() => { const d = sampleDocument(); d.meta.createdAt = '2024-02-30T10:00:00.5Z'; return d; })(), schemaMessage('meta.createdAt', 'ISO-8601 UTC-tijdstip verwacht')],
    ['a row that is a list', (() => { const d = sampleDocument(); (d.datasets[0].rows as unknown[])[1] = [1, 2]; return d; })(), schemaMessage('datasets.0.rows.1', 'rij moet een object zijn')],
    ['a zero band height', (() => { const d = sampleDocument(); d.bands[0].height = 0; return d; })(), schemaMessage('bands.0.height', 'moet groter dan 0 zijn')],
  ])('%s', (_name, value, message) => expect(messageOf(value)).toBe(message));

  test('unknown members go at every level, defaults fill in, rows keep all keys, credentials are removed', () => {
    const raw = JSON.parse(JSON.stringify(sampleDocument()));
    raw.extra = 1;
    raw.meta.extra = 2;
    raw.bands[0].elements[0].props.extra = 3;
    delete raw.bands[0].visible;
    delete raw.parameters[0].required;
    delete raw.bands[2].elements[0].props.wrap;
    raw.datasets.push({ id: 'r', name: 'R', kind: 'rest', fields: [], rows: [],
      source: { kind: 'rest', baseUrl: 'https://x.test/api', auth: 'bearer', credential: 'secret', paging: 'none' } });
    const result = parseDocument(raw);
    if (!result.ok) throw new Error(result.error.message);
    const doc = result.value as Doc;
    expect('extra' in doc || 'extra' in doc.meta || 'extra' in doc.bands[0].elements[0].props).toBe(false);
    expect(doc.bands[0].visible).toBe(true);
    expect(doc.parameters[0].required).toBe(false);
    expect(doc.bands[2].elements[0].props).toEqual({ wrap: true, canGrow: false });
    expect(doc.datasets[0].rows[1]).toEqual({ nr: 2, klant: 'B', extra: true });
    expect(doc.datasets[2].source).toEqual({ kind: 'rest', baseUrl: 'https://x.test/api', auth: 'bearer', paging: 'none' });
    expect(JSON.stringify(doc)).not.toContain('secret');
    expect(raw.datasets[2].source.credential).toBe('secret');
  });
});

describe('migration', () => {
  const versioned = (schemaVersion: unknown) => {
    const { expressions: _dropped, ...rest } = sampleDocument();
    return schemaVersion === 'absent' ? { ...rest, schemaVersion: undefined } : { ...rest, schemaVersion };
  };

  test.each<[unknown, string, string]>([
    ['absent', 'legacy-unsupported', 'Document zonder schemaVersion (legacy): import nog niet ondersteund'],
    ['4', 'missing-step', 'schemaVersion is geen integer'],
    [2.5, 'missing-step', 'schemaVersion is geen integer'],
    [null, 'missing-step', 'schemaVersion is geen integer'],
    [5, 'newer-version', 'Document is versie 5, deze app ondersteunt tot 4: upgrade de app'],
    [0, 'missing-step', 'Geen migratiestap 0 → 1'],
    [-2, 'missing-step', 'Geen migratiestap -2 → -1'],
  ])('version %j fails with %s', (version, code, message) => {
    const migrated = migrateDocument(versioned(version));
    expect(migrated).toEqual({ ok: false, error: { kind: 'MigrationError', code, message } });
    expect(parseDocument(versioned(version))).toEqual({ ok: false, error: { kind: 'DocFormatError', code, message } });
  });

  test.each([1, 2, 3])('version %i without formulas loads with an empty formula list', version => {
    const result = parseDocument(versioned(version));
    expect(result.ok && result.value.expressions).toEqual([]);
    expect(result.ok && result.value.schemaVersion).toBe(4);
  });

  test('step 1 → 2 keeps a formula list that is there, and the input is not changed', () => {
    const input = { ...sampleDocument(), schemaVersion: 1 };
    const migrated = migrateDocument(input);
    expect(migrated.ok && migrated.value.expressions).toEqual(sampleDocument().expressions);
    expect(input.schemaVersion).toBe(1);
  });
});
