// Benchmarks the report model and prints one JSON line. The document: a 10,000-row dataset and
// 5 MB of images (five 1 MB assets of incompressible bytes, as PNG data is).
//   readMs        — readContainer, which includes parseDocument (limit 300 ms); readRatio = readMs /
//                   readPeerMs, where readPeerMs is fflate's unzipSync plus JSON.parse of doc.json alone;
//   writeMs       — writeContainer; writeRatio = writeMs / deflateMs, where deflateMs is fflate alone
//                   deflating the same entries at level 6 in the same run (limit 1.2);
//   moveMs        — one "selection.move" dispatch on the open document (limit 2 ms);
//   undoHeapMB    — heap growth after 100 undoable moves, after garbage collection (limit 5 MB).
// Figures are medians of several runs after a warm-up; a ratio runs the two sides in turn within each
// run and takes the median of the per-run ratios, so that changing load on a shared machine cancels out.
//
//   node bench/model-bench.mjs [--runs N]
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { loadFflate, loadModel } from './model-load.mjs';

if (typeof globalThis.gc !== 'function') {
  // Heap figures need a collection on demand; run again with it switched on.
  process.stdout.write(execFileSync(process.execPath, ['--expose-gc', fileURLToPath(import.meta.url), ...process.argv.slice(2)]));
  process.exit(0);
}

const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg >= 0 ? Number(process.argv[runsArg + 1]) : 9;
const M = await loadModel();
const { deflateSync, unzipSync } = await loadFflate();

function median(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(fn, runs = RUNS) {
  for (let i = 0; i < 2; i++) fn();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    fn();
    times.push(performance.now() - t0);
  }
  return median(times);
}

/** Medians of `a`, of `b` and of a/b, with the two run in turn. */
function paired(a, b, runs = RUNS) {
  a(); b();
  const ta = [], tb = [], ratios = [];
  for (let i = 0; i < runs; i++) {
    let t0 = performance.now(); a(); const da = performance.now() - t0;
    t0 = performance.now(); b(); const db = performance.now() - t0;
    ta.push(da); tb.push(db); ratios.push(da / db);
  }
  return { a: median(ta), b: median(tb), ratio: median(ratios) };
}

function randomBytes(length, seed) {
  // xorshift32: enough to make bytes that deflate cannot shrink.
  const bytes = new Uint8Array(length);
  let s = seed * 2654435761 >>> 0 || 1;
  for (let i = 0; i < length; i++) { s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0; bytes[i] = s & 255; }
  return bytes;
}

function benchDocument() {
  const doc = M.newDocument('Bench', '2025-01-15T10:00:00Z');
  const fields = ['nr', 'name', 'city', 'qty', 'price', 'date', 'paid', 'note'];
  doc.datasets.push({
    id: 'ds-orders', name: 'Orders', kind: 'csv', fields: fields.map(id => ({ id, type: 'string' })),
    rows: Array.from({ length: 10_000 }, (_, i) => ({
      nr: i, name: `Customer ${i}`, city: ['Gent', 'Lyon', 'Leeds'][i % 3], qty: i % 17, price: 3.25 + (i % 101) * 0.5,
      date: '2025-01-10', paid: i % 2 === 0, note: i % 5 === 0 ? null : `Note ${i % 97}`,
    })),
  });
  const assets = new Map();
  for (let a = 0; a < 5; a++) {
    const bytes = randomBytes(1024 * 1024, a + 1);
    assets.set(`a-img${a}`, bytes);
    doc.assets.push({ id: `a-img${a}`, mime: 'image/png', name: `img${a}.png`, width: 800, height: 600, data: M.encodeBase64(bytes) });
  }
  const detail = doc.bands.find(b => b.type === 'detail');
  for (let e = 0; e < 20; e++) {
    detail.elements.push({ id: `text-${e}`, kind: 'text', x: e * 30, y: 4, w: 28, h: 20, visible: true, locked: false, binding: { field: fields[e % 8] }, props: { text: '', wrap: true, canGrow: false } });
  }
  detail.elements.push({ id: 'image-1', kind: 'image', x: 0, y: 30, w: 100, h: 40, visible: true, locked: false, props: { assetId: 'a-img0', fit: 'contain' } });
  return { doc, assets };
}

const { doc, assets } = benchDocument();
const container = M.writeContainer(doc, assets);

const read = paired(
  () => { if (!M.readContainer(container).ok) throw new Error('read failed'); },
  () => JSON.parse(new TextDecoder().decode(unzipSync(container)['doc.json'])),
);
const docJson = new TextEncoder().encode(JSON.stringify(doc, null, 2));
const write = paired(
  () => M.writeContainer(doc, assets),
  () => { deflateSync(docJson, { level: 6 }); for (const bytes of assets.values()) deflateSync(bytes, { level: 6 }); },
);

const store = M.createDocumentStore();
store.open(M.readContainer(container).value.document);
let dx = 1;
const moveMs = time(() => { store.dispatch('selection.move', { ids: ['text-3', 'text-4'], dx: dx = -dx, dy: 0 }); }, 201);

store.open(M.readContainer(container).value.document);
store.dispatch('selection.move', { ids: ['text-3'], dx: 1, dy: 0 });
globalThis.gc(); globalThis.gc();
const heapBefore = process.memoryUsage().heapUsed;
for (let i = 0; i < 100; i++) store.dispatch('selection.move', { ids: ['text-3'], dx: 1, dy: 0 });
globalThis.gc(); globalThis.gc();
const undoHeapMB = (process.memoryUsage().heapUsed - heapBefore) / 2 ** 20;
if (store.undoLabels.length !== 100) throw new Error('expected 100 undo steps');

const round = (x, d = 2) => Math.round(x * 10 ** d) / 10 ** d;
console.log(JSON.stringify({
  bench: 'model', containerMB: round(container.length / 2 ** 20), readMs: round(read.a, 1), readPeerMs: round(read.b, 1), readRatio: round(read.ratio), readLimitMs: 300,
  writeMs: round(write.a, 1), deflateMs: round(write.b, 1), writeRatio: round(write.ratio), writeRatioLimit: 1.2,
  moveMs: round(moveMs, 3), moveLimitMs: 2, undoHeapMB: round(undoHeapMB, 3), undoHeapLimitMB: 5,
}));
