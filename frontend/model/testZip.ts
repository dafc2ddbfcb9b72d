// A hand-made ZIP writer for tests: it can lie about sizes, use any method and write ZIP64 records,
// which no real writer does on purpose.

import { deflateSync } from 'fflate';

export interface TestEntry {
  name: string;
  data: Uint8Array | string;
  method?: number;
  /** The uncompressed size written into the headers, when it should not be the true one. */
  declaredSize?: number;
}

const bytesOf = (data: Uint8Array | string) => (typeof data === 'string' ? new TextEncoder().encode(data) : data);

class Out {
  parts: number[] = [];
  u16(v: number) { this.parts.push(v & 255, (v >> 8) & 255); }
  u32(v: number) { this.u16(v & 0xffff); this.u16(Math.floor(v / 0x10000) & 0xffff); }
  u64(v: number) { this.u32(v % 2 ** 32); this.u32(Math.floor(v / 2 ** 32)); }
  raw(b: Uint8Array) { for (const x of b) this.parts.push(x); }
  get length() { return this.parts.length; }
}

/** A ZIP archive of the entries; with `zip64`, every size and offset goes through the ZIP64 records. */
export function buildZip(entries: TestEntry[], { zip64 = false } = {}): Uint8Array {
  const out = new Out();
  const central = new Out();
  for (const entry of entries) {
    const plain = bytesOf(entry.data);
    const method = entry.method ?? 8;
    const stored = method === 8 ? deflateSync(plain) : plain;
    const size = entry.declaredSize ?? plain.length;
    const name = new TextEncoder().encode(entry.name);
    const offset = out.length;
    const extra = new Out();
    if (zip64) { extra.u16(1); extra.u16(24); extra.u64(size); extra.u64(stored.length); extra.u64(offset); }
    const header = (o: Out, isCentral: boolean) => {
      o.u32(isCentral ? 0x02014b50 : 0x04034b50);
      if (isCentral) o.u16(45);
      o.u16(45); o.u16(0); o.u16(method); o.u16(0); o.u16(0); o.u32(0);
      o.u32(zip64 ? 0xffffffff : stored.length); o.u32(zip64 ? 0xffffffff : size);
      o.u16(name.length); o.u16(isCentral ? extra.length : 0);
      if (isCentral) { o.u16(0); o.u16(0); o.u16(0); o.u32(0); o.u32(zip64 ? 0xffffffff : offset); }
      o.raw(name);
      if (isCentral) o.raw(Uint8Array.from(extra.parts));
    };
    header(out, false);
    out.raw(stored);
    header(central, true);
  }
  const directoryOffset = out.length;
  out.raw(Uint8Array.from(central.parts));
  if (zip64) {
    const record = out.length;
    out.u32(0x06064b50); out.u64(44); out.u16(45); out.u16(45); out.u32(0); out.u32(0);
    out.u64(entries.length); out.u64(entries.length); out.u64(central.length); out.u64(directoryOffset);
    out.u32(0x07064b50); out.u32(0); out.u64(record); out.u32(1);
  }
  out.u32(0x06054b50); out.u16(0); out.u16(0);
  out.u16(zip64 ? 0xffff : entries.length); out.u16(zip64 ? 0xffff : entries.length);
  out.u32(zip64 ? 0xffffffff : central.length); out.u32(zip64 ? 0xffffffff : directoryOffset); out.u16(0);
  return Uint8Array.from(out.parts);
}
