// Inside the desktop window the window's own status bar is the only one: the page leaves its bar out of the
// layout and hands the bar's readouts to the window through the `corvanaStatus` message channel, which only
// the desktop window registers. In a browser the channel is absent and the page keeps its bar. The bar stays
// rendered (hidden), so the window shows exactly what the page's bar would show, whatever that is.

interface StatusChannel { postMessage(text: string): unknown }

function findChannel(host: unknown): StatusChannel | undefined {
  const handlers = (host as { webkit?: { messageHandlers?: Record<string, Partial<StatusChannel> | undefined> } })
    ?.webkit?.messageHandlers;
  const channel = handlers?.corvanaStatus;
  return typeof channel?.postMessage === 'function' ? channel as StatusChannel : undefined;
}

/** The readouts as one line: the texts of the bar's items in order, empty ones left out. */
export function readoutLine(bar: Element): string {
  return Array.from(bar.querySelectorAll('.status-item'), item => (item.textContent ?? '').replace(/\s+/g, ' ').trim())
    .filter(text => text !== '')
    .join('   |   ');
}

/**
 * A ref for the page's status bar: without a channel it does nothing; with one it posts the bar's readouts on
 * mount and after every change, and clears them when the bar leaves the page.
 */
export function createStatusMirror(channel: StatusChannel | undefined): (bar: Element | null) => void {
  let observer: MutationObserver | undefined;
  let sent: string | undefined;
  const post = (text: string) => {
    if (text === sent) return;
    sent = text;
    channel?.postMessage(text);
  };
  return bar => {
    observer?.disconnect();
    observer = undefined;
    if (!channel) return;
    if (!bar) return post('');
    post(readoutLine(bar));
    observer = new MutationObserver(() => post(readoutLine(bar)));
    observer.observe(bar, { subtree: true, childList: true, characterData: true });
  };
}

const channel = findChannel(globalThis);

/** Spread on the page's status bar: inside the desktop window it hides the bar and mirrors its readouts. */
export const nativeStatusBarProps: { style?: { display: 'none' }; ref?: (bar: Element | null) => void } =
  channel ? { style: { display: 'none' }, ref: createStatusMirror(channel) } : {};
