// The service worker serves the page offline in a plain browser. A page from a loopback host is served by
// the shell (or a developer's server) and must always be fresh, so there every registration is removed.

import { signal } from '@preact/signals';

const LOOPBACK_HOST = /^(localhost|.+\.localhost|\[?::1\]?|127\.\d{1,3}\.\d{1,3}\.\d{1,3})$/i;

export function isLoopbackHost(hostname: string): boolean {
  return LOOPBACK_HOST.test(hostname);
}

/** A newer version of the page is installed and waits; `reloadToUpdate` switches to it. */
export const updateWaiting = signal(false);
let waitingWorker: ServiceWorker | undefined;

export async function setUpServiceWorker(page: Location = location, container = navigator.serviceWorker): Promise<void> {
  if (!container || !/^https?:$/.test(page.protocol)) return;
  try {
    if (isLoopbackHost(page.hostname)) {
      for (const registration of await container.getRegistrations()) await registration.unregister();
      return;
    }
    const registration = await container.register('/sw.js', { scope: '/' });
    const offer = (worker: ServiceWorker | null) => {
      // Only an update waits while another worker controls the page; a first install does not.
      if (!worker || !container.controller) return;
      waitingWorker = worker;
      updateWaiting.value = true;
    };
    offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing?.addEventListener('statechange', () => { if (installing.state === 'installed') offer(installing); });
    });
  } catch {
    // Without a worker the page simply runs from the network.
  }
}

export function reloadToUpdate(): void {
  if (!waitingWorker) return;
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
  waitingWorker.postMessage({ type: 'SKIP_WAITING' });
}
