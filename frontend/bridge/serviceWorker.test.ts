import { expect, test, vi } from 'vitest';
import { setUpServiceWorker, updateWaiting } from './serviceWorker';

function fakeContainer(controlled: boolean, waiting: object | null = null) {
  const unregister = vi.fn(async () => true);
  const registration = { waiting, installing: null, addEventListener: vi.fn() };
  return {
    unregister,
    container: {
      controller: controlled ? {} : null,
      getRegistrations: vi.fn(async () => [{ unregister }, { unregister }]),
      register: vi.fn(async () => registration),
    },
  };
}

const at = (href: string) => new URL(href) as unknown as Location;

test.each(['http://127.0.0.1:8377/?embed=1', 'http://localhost:5173/', 'http://app.localhost/'])(
  'a page from %s removes every registration and registers none', async href => {
    const { container, unregister } = fakeContainer(true);
    await setUpServiceWorker(at(href), container as unknown as ServiceWorkerContainer);
    expect(unregister).toHaveBeenCalledTimes(2);
    expect(container.register).not.toHaveBeenCalled();
  });

test('elsewhere "/sw.js" is registered for the whole site and a waiting update is offered', async () => {
  const { container } = fakeContainer(true, {});
  await setUpServiceWorker(at('https://corvana.example/'), container as unknown as ServiceWorkerContainer);
  expect(container.register).toHaveBeenCalledWith('/sw.js', { scope: '/' });
  expect(container.getRegistrations).not.toHaveBeenCalled();
  expect(updateWaiting.value).toBe(true);
});
