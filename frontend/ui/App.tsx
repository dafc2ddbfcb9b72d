// The application frame. The designer screens fill it as they are built.
import { useEffect, useState } from 'preact/hooks';

type ShellInfo = { state: 'checking' } | { state: 'present'; version: string } | { state: 'absent' };

export function App() {
  const [shell, setShell] = useState<ShellInfo>({ state: 'checking' });
  useEffect(() => {
    const loopback = location.hostname === '127.0.0.1' || location.hostname === 'localhost';
    if (!loopback) return setShell({ state: 'absent' });
    fetch('/api/ping')
      .then((r) => r.json())
      .then((j) => setShell(j && j.ok === true && j.app === 'Corvana' ? { state: 'present', version: String(j.version) } : { state: 'absent' }))
      .catch(() => setShell({ state: 'absent' }));
  }, []);
  return (
    <main class="app">
      <header class="app-toolbar">
        <strong>Corvana</strong>
        <span class="app-shell" data-shell={shell.state}>
          {shell.state === 'present' ? `shell ${shell.version}` : shell.state === 'absent' ? 'browser' : '…'}
        </span>
      </header>
      <section class="app-canvas" />
    </main>
  );
}
