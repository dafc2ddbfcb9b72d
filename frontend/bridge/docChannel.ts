// Tells other windows of the same browser that a report was saved, and hears them: message
// `{type: "doc-update", docId, docVersion, from}` on the channel "corvana-doc", where `from` names the
// sending window so that a window ignores its own saves.

import { randomReportId } from './randomId';

export interface DocUpdate { type: 'doc-update'; docId: string; docVersion: number; from: string }

export interface DocChannel {
  announce(docId: string, docVersion: number): void;
  close(): void;
}

const CHANNEL_NAME = 'corvana-doc';

export function isDocUpdate(value: unknown): value is DocUpdate {
  const message = value as Partial<DocUpdate> | null;
  return typeof message === 'object' && message !== null && message.type === 'doc-update'
    && typeof message.docId === 'string' && typeof message.docVersion === 'number' && typeof message.from === 'string';
}

/** Opens the channel; `onUpdate` hears the saves of other windows. Without BroadcastChannel nothing is sent. */
export function openDocChannel(onUpdate: (docId: string, docVersion: number) => void,
  windowId: string = randomReportId()): DocChannel {
  if (typeof BroadcastChannel === 'undefined') return { announce() {}, close() {} };
  const channel = new BroadcastChannel(CHANNEL_NAME);
  channel.onmessage = event => {
    if (isDocUpdate(event.data) && event.data.from !== windowId) onUpdate(event.data.docId, event.data.docVersion);
  };
  return {
    announce: (docId, docVersion) => channel.postMessage({ type: 'doc-update', docId, docVersion, from: windowId }),
    close: () => channel.close(),
  };
}
