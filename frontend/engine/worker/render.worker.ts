// The render worker: answers each render request in the order it arrives. Whatever goes wrong, even
// posting the answer, goes back as an answer with `ok` false; no exception leaves the worker.

import { answerRenderRequest, transferablesOf, type RenderRequest } from './protocol';

const scope = self as unknown as DedicatedWorkerGlobalScope;

scope.onmessage = (event: MessageEvent<RenderRequest>) => {
  const answer = answerRenderRequest(event.data);
  try {
    scope.postMessage(answer, transferablesOf(answer));
  } catch (error) {
    scope.postMessage({ id: answer.id, ok: false, error: error instanceof Error ? error.message : String(error) });
  }
};
