import { unzipSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { encodeBase64 } from './base64';
import { MAX_ENTRY_BYTES } from './limits';
import { safeAssetId } from './assetIds';
import { parseDocument } from './parseDocument';
import { readContainer } from './readContainer';
import { sampleDocument } from './testFixtures';
import { buildZip } from './testZip';
import { assetBytesOf, ENTRY_TIME, writeContainer } from './writeContainer';
import { writeZip } from './zipWrite';

const PNG = Uint8Array.from([137, 80, 78, 71, 13, 10, 26, 10, 1, 2, 3]);
const docJson = (change: (doc: ReturnType<typeof sampleDocument>) => void = () => {}) => {
  const doc = sampleDocument();
  change(doc);
  return JSON.stringify(doc);
};
const withLogo = docJson(d => d.assets.push({ id: 'a-logo', mime: 'image/png', data: encodeBase64(Uint8Array.of(9, 9)) }));

describe('writing and reading back', () => {
  test('round trip: doc.json first and indented, assets after it, entry wins over data', () => {
    const doc = sampleDocument();
    doc.assets.push({ id: 'a-logo', mime: 'image/png', data: encodeBase64(Uint8Array.of(1)) });
    const bytes = writeContainer(doc, new Map([['a-logo', PNG], ['a-extra', Uint8Array.of(7)]]));
    expect(Object.keys(unzipSync(bytes))).toEqual(['doc.json', 'assets/a-logo', 'assets/a-extra']);
    expect(new TextDecoder().decode(unzipSync(bytes)['doc.json'])).toBe(JSON.stringify(doc, null, 2));

    const read = readContainer(bytes);
    if (!read.ok) throw new Error(read.error.message);
    expect(read.value.document.assets.find(a => a.id === 'a-logo')?.data).toBe(encodeBase64(PNG));
    expect(read.value.document.assets.map(a => a.id)).toEqual(['placeholder', 'a-logo']);
    expect([...read.value.assets.keys()]).toEqual(['a-logo', 'a-extra']);
    expect(assetBytesOf(read.value.document)).toEqual(new Map([['a-logo', PNG]]));
  });

  test('the same document gives the same bytes, with the fixed local entry time and no extras', () => {
    const doc = sampleDocument();
    const first = writeContainer(doc, new Map([['a', PNG]]));
    expect(writeContainer(structuredClone(doc), new Map([['a', PNG]]))).toEqual(first);
    const view = new DataView(first.buffer);
    const dosTime = view.getUint16(10, true);
    const dosDate = view.getUint16(12, true);
    const local = new Date(2025, (dosDate >> 5 & 15) - 1, dosDate & 31, dosTime >> 11, dosTime >> 5 & 63, (dosTime & 31) * 2);
    expect(local.toISOString()).toBe('2025-01-15T10:00:00.000Z');
    expect(view.getUint16(8, true)).toBe(8);
    expect(view.getUint16(28, true)).toBe(0);
  });

  test('a REST credential in memory is not written', () => {
    const doc = sampleDocument();
    doc.datasets.push({ id: 'r', name: 'R', kind: 'rest', fields: [], rows: [],
      source: { kind: 'rest', baseUrl: 'https://x.test', auth: 'bearer', credential: 'geheim', paging: 'none' } });
    const text = new TextDecoder().decode(unzipSync(writeContainer(doc, new Map()))['doc.json']);
    expect(text).not.toContain('geheim');
    expect(doc.datasets[2].source).toHaveProperty('credential', 'geheim');
  });

  test('schemaVersion is written as 4 and a non-ASCII name sets the UTF-8 flag', () => {
    const doc = { ...sampleDocument(), schemaVersion: 3 as unknown as 4 };
    expect(JSON.parse(new TextDecoder().decode(unzipSync(writeContainer(doc, new Map()))['doc.json'])).schemaVersion).toBe(4);
    const bytes = writeZip([{ name: 'assets/a-café', bytes: PNG }], 6, ENTRY_TIME);
    const central = Buffer.from(bytes).lastIndexOf(Buffer.from([0x50, 0x4b, 1, 2]));
    expect(new DataView(bytes.buffer).getUint16(central + 8, true) & 0x800).toBe(0x800);
  });

  test.each([
    ['an asset directory entry', buildZip([{ name: 'doc.json', data: withLogo }, { name: 'assets/', data: '' }])],
    ['stored entries', buildZip([{ name: 'doc.json', data: withLogo, method: 0 }, { name: 'readme.txt', data: 'x', method: 0 }])],
  ])('%s add no asset', (_name, bytes) => {
    const read = readContainer(bytes);
    if (!read.ok) throw new Error(read.error.message);
    expect(read.value.document.assets[1].data).toBe(encodeBase64(Uint8Array.of(9, 9)));
    expect(read.value.assets.size).toBe(0);
  });

  // The one rule the shell follows too: the first entry named exactly "doc.json" decides, good or bad.
  test.each([
    ['an empty DOC.JSON before a good doc.json opens', [{ name: 'DOC.JSON', data: '' }, { name: 'doc.json', data: withLogo }], true],
    ['a Doc.Json alone is no document', [{ name: 'Doc.Json', data: withLogo }], false],
    ['an empty doc.json before a good one fails', [{ name: 'doc.json', data: '' }, { name: 'doc.json', data: withLogo }], false],
  ])('%s', (_name, entries, opens) => expect(readContainer(buildZip(entries)).ok).toBe(opens));

  test('ZIP64 records are read', () => {
    const read = readContainer(buildZip([{ name: 'doc.json', data: withLogo }, { name: 'assets/a-logo', data: PNG }], { zip64: true }));
    expect(read.ok && read.value.document.assets[1].data).toBe(encodeBase64(PNG));
  });
});

describe('asset ids', () => {
  test.each([
    ['../../evil.bat', '______evil.bat'], ['/etc/abs', '_etc_abs'], ['C:/x', 'C__x'], ['a\\b', 'a_b'],
    ['.hidden', '_hidden'], ['', 'asset'], ['x'.repeat(65), 'x'.repeat(64)], ['a-1_b.png', 'a-1_b.png'],
  ])('%j becomes %j', (id, want) => expect(safeAssetId(id, new Set())).toBe(want));

  test('a taken name gets a counter, within 64 characters', () => {
    expect(safeAssetId('a/b', new Set(['a_b', 'a_b-2']))).toBe('a_b-3');
    expect(safeAssetId('y'.repeat(70), new Set(['y'.repeat(64)]))).toBe(`${'y'.repeat(62)}-2`);
  });

  // A container written by another tool with ids that would climb out of "assets/": every asset is kept
  // under a safe id, its image follows, and writing it again emits only safe entry names.
  test('unsafe ids in a stored container are renamed with their entries and references', () => {
    const ids = ['../../evil.bat', '/etc/abs', 'C:/x', 'a\\b', '______evil.bat'];
    const json = docJson(d => {
      ids.forEach((id, i) => d.assets.push({ id, mime: 'image/png', data: encodeBase64(Uint8Array.of(i)) }));
      d.bands[0].elements.push(...ids.map((id, i) => ({
        id: `image-unsafe-${i}`, kind: 'image' as const, x: 0, y: 0, w: 10, h: 10, visible: true, locked: false,
        props: { assetId: id, fit: 'contain' as const },
      })));
    });
    const read = readContainer(buildZip([{ name: 'doc.json', data: json }, ...ids.map((id, i) => ({ name: `assets/${id}`, data: Uint8Array.of(100 + i) }))]));
    if (!read.ok) throw new Error(read.error.message);
    const { document, assets } = read.value;
    const safe = ['______evil.bat-2', '_etc_abs', 'C__x', 'a_b', '______evil.bat'];
    expect(document.assets.map(a => a.id)).toEqual(['placeholder', ...safe]);
    expect(document.assets.slice(1).map(a => a.data)).toEqual(ids.map((_, i) => encodeBase64(Uint8Array.of(100 + i))));
    expect(document.bands[0].elements.slice(-ids.length).map(e => e.kind === 'image' && e.props.assetId)).toEqual(safe);
    expect([...assets.keys()]).toEqual(safe);

    const names = Object.keys(unzipSync(writeContainer(document, assetBytesOf(document))));
    expect(names).toEqual(['doc.json', ...safe.map(id => `assets/${id}`)]);
    // Whatever map a caller hands over, an unsafe name never becomes an entry.
    expect(Object.keys(unzipSync(writeContainer(document, new Map([['../up', PNG], ['ok', PNG]]))))).toEqual(['doc.json', 'assets/ok']);
  });

  test('a document from the shell is loaded the same way', () => {
    const parsed = parseDocument(JSON.parse(docJson(d => { d.assets.push({ id: 'C:\\logo.png', mime: 'image/png' }); })));
    expect(parsed.ok && parsed.value.assets.map(a => a.id)).toEqual(['placeholder', 'C__logo.png']);
  });
});

describe('bad containers', () => {
  const valid = writeContainer(sampleDocument(), new Map([['a', PNG]]));
  const bomb = new Uint8Array(MAX_ENTRY_BYTES + 1024 * 1024);
  const tooLarge = { code: 'too-large', message: 'gedecomprimeerde inhoud overschrijdt 64 MiB' };
  test.each<[string, Uint8Array, { code: string; message: string | RegExp }]>([
    ['not a ZIP', new TextEncoder().encode('x'.repeat(100)), { code: 'doc', message: 'geen geldige .cvn-bundel: geen ZIP-eindrecord gevonden' }],
    ['empty', new Uint8Array(0), { code: 'doc', message: 'geen geldige .cvn-bundel: te kort voor een ZIP-archief' }],
    ['truncated at the start', valid.subarray(40), { code: 'doc', message: /^geen geldige \.cvn-bundel: / }],
    ['truncated at the end', valid.subarray(0, valid.length - 30), { code: 'doc', message: /^geen geldige \.cvn-bundel: / }],
    ['an unsupported method', buildZip([{ name: 'doc.json', data: docJson(), method: 12 }]), { code: 'doc', message: "geen geldige .cvn-bundel: compressiemethode 12 van 'doc.json' wordt niet ondersteund" }],
    ['a declared 33 MiB entry', buildZip([{ name: 'doc.json', data: docJson(), declaredSize: 33 * 1024 * 1024 }]), tooLarge],
    ['declared entries over 64 MiB together', buildZip([0, 1, 2].map(i => ({ name: `x${i}`, data: 'x', declaredSize: 30 * 1024 * 1024 }))), tooLarge],
    ['a real bomb that declares 10 bytes', buildZip([{ name: 'doc.json', data: bomb, declaredSize: 10 }]), tooLarge],
    ['no doc.json', buildZip([{ name: 'assets/a', data: PNG }]), { code: 'no-doc-json', message: '.cvn-bundel zonder doc.json' }],
    ['doc.json that is not JSON', buildZip([{ name: 'doc.json', data: '{"a":' }]), { code: 'bad-json', message: /^doc\.json is geen geldige JSON: ./ }],
    ['doc.json that is an array', buildZip([{ name: 'doc.json', data: '[]' }]), { code: 'doc', message: 'doc.json is geen JSON-object' }],
    ['doc.json at version 5', buildZip([{ name: 'doc.json', data: docJson(d => { (d as { schemaVersion: number }).schemaVersion = 5; }) }]), { code: 'doc', message: 'Document is versie 5, deze app ondersteunt tot 4: upgrade de app' }],
    ['doc.json breaking a rule', buildZip([{ name: 'doc.json', data: docJson(d => { d.bands[0].style = 'st-x'; }) }]), { code: 'doc', message: "doc.json voldoet niet aan het schema (bands.0: onbekende stijl 'st-x')" }],
  ])('%s', (_name, bytes, want) => {
    const read = readContainer(bytes);
    expect(read.ok).toBe(false);
    if (read.ok) return;
    expect(read.error.kind).toBe('CvnError');
    expect(read.error.code).toBe(want.code);
    expect(read.error.message).toMatch(want.message);
  }, 30_000); // the real bomb inflates 32 MiB before it is stopped, which takes a while on a busy machine

  test('damaged bytes anywhere give a result, never an exception', () => {
    const samples = [valid, buildZip([{ name: 'doc.json', data: docJson() }, { name: 'assets/a', data: PNG }], { zip64: true })];
    let seed = 7;
    const random = (n: number) => { seed = (seed * 48271) % 2147483647; return seed % n; };
    for (let round = 0; round < 400; round++) {
      const bytes = samples[round % 2].slice();
      for (let k = 0; k < 1 + random(4); k++) bytes[random(bytes.length)] = random(256);
      expect(() => readContainer(bytes)).not.toThrow();
    }
  });

  test('every proper prefix of a container fails with a result, never an exception', () => {
    for (let n = 0; n < valid.length; n += 7) expect(readContainer(valid.subarray(0, n)).ok).toBe(false);
  });
});
