// The render worker: renders requests one at a time in the order they arrive, answering each in parts
// as its pages are drawn. Whatever goes wrong, even posting an answer, goes back as an answer with `ok`
// false; no exception leaves the worker.

import { createRenderJobs } from './renderJobs';
import type { CancelRequest, RenderRequest } from './protocol';

const scope = self as unknown as DedicatedWorkerGlobalScope;

const jobs = createRenderJobs({
  post: (message, transfer) => scope.postMessage(message, transfer),
  later: (next) => setTimeout(next, 0),
  now: () => performance.now(),
});

scope.onmessage = (event: MessageEvent<RenderRequest | CancelRequest>) => jobs.receive(event.data);
