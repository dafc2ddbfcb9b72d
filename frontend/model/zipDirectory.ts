// Reading the central directory of a ZIP archive: entry names, methods, sizes and where the data
// starts. The end record is searched backwards from the end; ZIP64 records and extra fields are understood.
// Nothing is inflated here, so sizes can be judged before any work is done.

export interface ZipEntry {
  name: string;
  method: number;
  flags: number;
  compressedSize: number;
  uncompressedSize: number;
  localHeaderOffset: number;
}

export type DirectoryResult = { ok: true; entries: ZipEntry[] } | { ok: false, reason: string };

const END_SIGNATURE = 0x06054b50;
const ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
const ZIP64_END_SIGNATURE = 0x06064b50;
const CENTRAL_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;
const END_SIZE = 22;
const MAX_COMMENT = 0xffff;

const u16 = (view: DataView, at: number) => view.getUint16(at, true);
const u32 = (view: DataView, at: number) => view.getUint32(at, true);
const u64 = (view: DataView, at: number) => view.getUint32(at, true) + view.getUint32(at + 4, true) * 2 ** 32;

function findEndRecord(view: DataView): number {
  const lowest = Math.max(0, view.byteLength - END_SIZE - MAX_COMMENT);
  for (let at = view.byteLength - END_SIZE; at >= lowest; at--) {
    if (u32(view, at) === END_SIGNATURE) return at;
  }
  return -1;
}

interface DirectoryBounds { count: number; size: number; offset: number }

function directoryBounds(view: DataView, end: number): DirectoryBounds | string {
  const bounds = { count: u16(view, end + 10), size: u32(view, end + 12), offset: u32(view, end + 16) };
  const needsZip64 = bounds.count === 0xffff || bounds.size === 0xffffffff || bounds.offset === 0xffffffff;
  const locator = end - 20;
  if (!needsZip64 || locator < 0 || u32(view, locator) !== ZIP64_LOCATOR_SIGNATURE) return bounds;
  const record = u64(view, locator + 8);
  if (record + 56 > view.byteLength || u32(view, record) !== ZIP64_END_SIGNATURE) return 'ZIP64-eindrecord ontbreekt';
  return { count: u64(view, record + 32), size: u64(view, record + 40), offset: u64(view, record + 48) };
}

/** Replaces the 32-bit fields that overflowed with the values of the ZIP64 extra field. */
function applyZip64Extra(view: DataView, extraStart: number, extraEnd: number, entry: ZipEntry): void {
  for (let at = extraStart; at + 4 <= extraEnd;) {
    const id = u16(view, at);
    const length = u16(view, at + 2);
    let field = at + 4;
    const fieldEnd = Math.min(at + 4 + length, extraEnd);
    if (id === 0x0001) {
      const take = () => { const value = field + 8 <= fieldEnd ? u64(view, field) : undefined; field += 8; return value; };
      if (entry.uncompressedSize === 0xffffffff) entry.uncompressedSize = take() ?? entry.uncompressedSize;
      if (entry.compressedSize === 0xffffffff) entry.compressedSize = take() ?? entry.compressedSize;
      if (entry.localHeaderOffset === 0xffffffff) entry.localHeaderOffset = take() ?? entry.localHeaderOffset;
      return;
    }
    at += 4 + length;
  }
}

const utf8 = new TextDecoder('utf-8');

/** The entries of the archive's central directory, in directory order, or why they cannot be read. */
export function readZipDirectory(bytes: Uint8Array): DirectoryResult {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.byteLength < END_SIZE) return { ok: false, reason: 'te kort voor een ZIP-archief' };
  const end = findEndRecord(view);
  if (end < 0) return { ok: false, reason: 'geen ZIP-eindrecord gevonden' };
  const bounds = directoryBounds(view, end);
  if (typeof bounds === 'string') return { ok: false, reason: bounds };
  if (bounds.offset + bounds.size > bytes.byteLength) return { ok: false, reason: 'centrale map valt buiten het bestand' };

  const entries: ZipEntry[] = [];
  let at = bounds.offset;
  for (let i = 0; i < bounds.count; i++) {
    if (at + 46 > bytes.byteLength || u32(view, at) !== CENTRAL_SIGNATURE) return { ok: false, reason: 'centrale map is beschadigd' };
    const nameLength = u16(view, at + 28);
    const extraLength = u16(view, at + 30);
    const commentLength = u16(view, at + 32);
    const nameStart = at + 46;
    if (nameStart + nameLength + extraLength > bytes.byteLength) return { ok: false, reason: 'centrale map is afgekapt' };
    const entry: ZipEntry = {
      name: utf8.decode(bytes.subarray(nameStart, nameStart + nameLength)),
      flags: u16(view, at + 8),
      method: u16(view, at + 10),
      compressedSize: u32(view, at + 20),
      uncompressedSize: u32(view, at + 24),
      localHeaderOffset: u32(view, at + 42),
    };
    applyZip64Extra(view, nameStart + nameLength, nameStart + nameLength + extraLength, entry);
    entries.push(entry);
    at = nameStart + nameLength + extraLength + commentLength;
  }
  return { ok: true, entries };
}

/** The compressed bytes of an entry, found through its local header, or why they are not there. */
export function entryData(bytes: Uint8Array, entry: ZipEntry): Uint8Array | string {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = entry.localHeaderOffset;
  if (at + 30 > bytes.byteLength || u32(view, at) !== LOCAL_SIGNATURE) return `lokale kop van '${entry.name}' ontbreekt`;
  const start = at + 30 + u16(view, at + 26) + u16(view, at + 28);
  if (start + entry.compressedSize > bytes.byteLength) return `gegevens van '${entry.name}' zijn afgekapt`;
  return bytes.subarray(start, start + entry.compressedSize);
}
