// A queue of preview renders: entries are worked off one at a time, in the order they came, and a key
// that is already waiting or being worked on is not queued again. Rendering one report at a time keeps
// the worker free for the preview the user may open meanwhile.

export interface PreviewQueue {
  add(key: string): void;
  /** Settles once every queued entry is done. */
  idle(): Promise<void>;
}

export function createPreviewQueue(work: (key: string) => Promise<void>): PreviewQueue {
  const waiting: string[] = [];
  let running: string | undefined;
  let done: Promise<void> = Promise.resolve();
  let finish: () => void = () => undefined;

  async function drain(): Promise<void> {
    for (let key = waiting.shift(); key !== undefined; key = waiting.shift()) {
      running = key;
      // One failing entry must not stop the others; work reports its own failures.
      await work(key).catch(() => undefined);
      running = undefined;
    }
    finish();
  }

  return {
    add(key) {
      if (key === running || waiting.includes(key)) return;
      waiting.push(key);
      if (running !== undefined || waiting.length > 1) return;
      done = new Promise(resolve => { finish = resolve; });
      void drain();
    },
    idle: () => done,
  };
}
