// The render worker: renders requests one at a time in the order they arrive, answering each in parts
// as its pages are drawn. Whatever goes wrong, even posting an answer, goes back as an answer with `ok`
// false; no exception leaves the worker.

import { createRenderJobs } from './renderJobs';
import type { CancelRequest, RenderRequest } from './protocol';

const scope = self as unknown as DedicatedWorkerGlobalScope;

// Between slices the worker gives way through a message to itself: unlike a timer it is never held back
// to the browser's minimum delay, and a cancel that arrived meanwhile is handled first.
const pause = new MessageChannel();
const resumes: (() => void)[] = [];
pause.port1.onmessage = () => resumes.shift()?.();

const jobs = createRenderJobs({
  post: (message, transfer) => scope.postMessage(message, transfer),
  later: (next) => {
    resumes.push(next);
    pause.port2.postMessage(null);
  },
  now: () => performance.now(),
});

scope.onmessage = (event: MessageEvent<RenderRequest | CancelRequest>) => jobs.receive(event.data);
