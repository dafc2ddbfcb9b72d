// Writing a ZIP archive of deflated entries, byte for byte the same for the same input and time zone:
// no comments, no extra fields, one fixed modification time in local DOS date and time, the UTF-8
// flag only on names with non-ASCII characters. Archives stay below the sizes that would need ZIP64.

import { deflateSync } from 'fflate';
import { crc32 } from './crc32';

export interface ZipInput {
  name: string;
  bytes: Uint8Array;
}

export type DeflateLevel = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9;

const UTF8_FLAG = 0x800;
const VERSION = 20;

function dosDateTime(time: number): { date: number; time: number } {
  const d = new Date(time);
  return {
    date: ((d.getFullYear() - 1980) << 9) | ((d.getMonth() + 1) << 5) | d.getDate(),
    time: (d.getHours() << 11) | (d.getMinutes() << 5) | (d.getSeconds() >> 1),
  };
}

interface Prepared {
  name: Uint8Array;
  flags: number;
  crc: number;
  size: number;
  data: Uint8Array;
  offset: number;
}

/** The archive of the entries in the given order, deflated at `level`, all dated `time`. */
export function writeZip(entries: ZipInput[], level: DeflateLevel, time: number): Uint8Array {
  const stamp = dosDateTime(time);
  const encoder = new TextEncoder();
  let offset = 0;
  const prepared: Prepared[] = entries.map(entry => {
    const name = encoder.encode(entry.name);
    const item = {
      name, flags: /^[\x00-\x7f]*$/.test(entry.name) ? 0 : UTF8_FLAG, crc: crc32(entry.bytes),
      size: entry.bytes.length, data: deflateSync(entry.bytes, { level }), offset,
    };
    offset += 30 + name.length + item.data.length;
    return item;
  });
  const directorySize = prepared.reduce((sum, p) => sum + 46 + p.name.length, 0);
  const out = new Uint8Array(offset + directorySize + 22);
  const view = new DataView(out.buffer);
  let at = 0;
  const u16 = (v: number) => { view.setUint16(at, v, true); at += 2; };
  const u32 = (v: number) => { view.setUint32(at, v, true); at += 4; };
  const common = (p: Prepared) => {
    u16(VERSION); u16(p.flags); u16(8); u16(stamp.time); u16(stamp.date);
    u32(p.crc); u32(p.data.length); u32(p.size); u16(p.name.length); u16(0);
  };
  for (const p of prepared) {
    u32(0x04034b50); common(p);
    out.set(p.name, at); at += p.name.length;
    out.set(p.data, at); at += p.data.length;
  }
  for (const p of prepared) {
    u32(0x02014b50); u16(VERSION); common(p);
    u16(0); u16(0); u16(0); u32(0); u32(p.offset);
    out.set(p.name, at); at += p.name.length;
  }
  u32(0x06054b50); u16(0); u16(0); u16(prepared.length); u16(prepared.length);
  u32(directorySize); u32(offset); u16(0);
  return out;
}
