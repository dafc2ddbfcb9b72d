// The browser's own storage: IndexedDB database "corvana" (version 2) with the object stores "documents"
// and "meta", reached through a small key-value face so that the library above it can be tested without a
// browser. Every operation resolves to a result; no storage error escapes as an exception.

import { openDB, type IDBPDatabase } from 'idb';
import { fail, ok, type Result } from '../model';

export type StoreName = 'documents' | 'meta';

export interface KeyValueStores {
  get(store: StoreName, key: string): Promise<Result<unknown>>;
  put(store: StoreName, key: string, value: unknown): Promise<Result<void>>;
  delete(store: StoreName, key: string): Promise<Result<void>>;
  /** Every key of the store with its value. */
  entries(store: StoreName): Promise<Result<Array<[string, unknown]>>>;
}

const DB_NAME = 'corvana';
const DB_VERSION = 2;
const STORE_NAMES: StoreName[] = ['documents', 'meta'];

const unavailable = () => fail({ code: 'storage-unavailable', message: 'IndexedDB niet beschikbaar' });
const transactionFailed = () => fail({ code: 'storage-failed', message: 'IDB: transactie mislukt' });

/** Opens the database, creating missing stores, and asks the browser to keep the site's data. */
export async function openBrowserStores(): Promise<Result<KeyValueStores>> {
  if (typeof indexedDB === 'undefined') return unavailable();
  let db: IDBPDatabase;
  try {
    db = await openDB(DB_NAME, DB_VERSION, {
      upgrade(database) {
        for (const name of STORE_NAMES) if (!database.objectStoreNames.contains(name)) database.createObjectStore(name);
      },
    });
  } catch {
    return fail({ code: 'storage-failed', message: 'IDB: openen mislukt' });
  }
  void globalThis.navigator?.storage?.persist?.().catch(() => false);
  return ok(idbStores(db));
}

function idbStores(db: IDBPDatabase): KeyValueStores {
  const attempt = async <T>(operation: () => Promise<T>): Promise<Result<T>> => {
    try {
      return ok(await operation());
    } catch {
      return transactionFailed();
    }
  };
  return {
    get: (store, key) => attempt(() => db.get(store, key)),
    put: (store, key, value) => attempt(async () => { await db.put(store, value, key); }),
    delete: (store, key) => attempt(() => db.delete(store, key)),
    entries: store => attempt(async () => {
      const transaction = db.transaction(store);
      const [keys, values] = await Promise.all([transaction.store.getAllKeys(), transaction.store.getAll()]);
      return keys.map((key, index): [string, unknown] => [String(key), values[index]]);
    }),
  };
}

/** The same face over plain maps, for tests and for pages where IndexedDB is missing. */
export function memoryStores(): KeyValueStores & { data: Record<StoreName, Map<string, unknown>> } {
  const data = { documents: new Map<string, unknown>(), meta: new Map<string, unknown>() };
  return {
    data,
    get: async (store, key) => ok(structuredClone(data[store].get(key))),
    put: async (store, key, value) => { data[store].set(key, structuredClone(value)); return ok(undefined); },
    delete: async (store, key) => { data[store].delete(key); return ok(undefined); },
    entries: async store => ok([...data[store]].map(([key, value]): [string, unknown] => [key, structuredClone(value)])),
  };
}
