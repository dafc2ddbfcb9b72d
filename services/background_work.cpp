// The road for long work. A handler hands a piece of work that owns its data to
// submitWork and returns without answering; one of two worker threads runs it and
// leaves the answer in the shared queue; collectFinishedWork, run every tick, sends
// it to the connection if that connection is still the one that asked. The loop only
// ever takes the lock for a swap or a push, so it never waits on a running piece.
#include "services/services.h"

#include <chrono>
#include <exception>
#include <system_error>

#include "server/server.h"
#include "shell/shell.h"

constexpr auto kExitGrace = std::chrono::milliseconds(2000);

WorkAnswer errorAnswer(std::string status, const std::string& message) {
    WorkAnswer answer;
    answer.status = std::move(status);
    answer.body = "{\"error\":" + jsonQuote(message) + "}";
    return answer;
}

// The libraries under the work (the standard library, nlohmann, the JavaScript
// engine) may throw; what escapes a piece of work becomes its error answer here.
static WorkAnswer runGuarded(Work& work) {
    try {
        return work();
    } catch (const std::exception& e) {
        return errorAnswer("500 Internal Server Error", std::string("interne fout: ") + e.what());
    } catch (...) {
        return errorAnswer("500 Internal Server Error", "interne fout");
    }
}

static void runWorker(std::shared_ptr<WorkQueue> queue) {
    for (;;) {
        QueuedWork item;
        {
            std::unique_lock hold(queue->lock);
            queue->wake.wait(hold, [&] { return queue->stopping || !queue->waiting.empty(); });
            if (queue->stopping) return;
            item = std::move(queue->waiting.front());
            queue->waiting.pop_front();
            ++queue->running;
        }
        WorkAnswer answer = runGuarded(item.work);
        item.work = nullptr;  // its data (a body of many megabytes) goes before the lock is taken
        {
            std::lock_guard hold(queue->lock);
            queue->finished.push_back({item.address, std::move(answer)});
            --queue->running;
        }
        queue->idle.notify_all();
    }
}

static bool startWorkers(BackgroundState& background) {
    WorkerThreads& workers = background.workers;
    workers.queue = background.queue;
    try {
        while (workers.threads.size() < static_cast<size_t>(kBackgroundWorkers))
            workers.threads.emplace_back(runWorker, background.queue);
    } catch (const std::system_error&) {
        // Fewer workers still do the work; none at all is answered by the caller.
    }
    return !workers.threads.empty();
}

void submitWork(ShellState& state, int connection, Work work) {
    BackgroundState& background = state.services.background;
    auto it = state.server.connections.find(connection);
    WorkAddress address{connection, it == state.server.connections.end() ? 0 : it->second.serial};
    if (background.workers.threads.empty() && !startWorkers(background))
        return sendError(state, connection, "500 Internal Server Error", "kan geen werk-thread starten");
    {
        std::lock_guard hold(background.queue->lock);
        if (background.queue->waiting.size() < kMaxWaitingWork) {
            background.queue->waiting.push_back({address, std::move(work)});
            work = nullptr;
        }
    }
    if (work) return sendError(state, connection, "503 Service Unavailable", "te veel werk tegelijk, probeer het zo opnieuw");
    background.queue->wake.notify_one();
}

// The descriptor may have been closed and reused by another client meanwhile.
static bool isStillWaiting(const ShellState& state, const WorkAddress& address) {
    auto it = state.server.connections.find(address.connection);
    return it != state.server.connections.end() && it->second.serial == address.serial;
}

void collectFinishedWork(ShellState& state) {
    std::vector<FinishedWork> done;
    {
        std::lock_guard hold(state.services.background.queue->lock);
        done.swap(state.services.background.queue->finished);
    }
    for (FinishedWork& piece : done) {
        // As with the browser route, the status bar tells of a file written for a client that left.
        if (!piece.answer.statusText.empty()) setStatusText(state, piece.answer.statusText);
        if (!isStillWaiting(state, piece.address)) continue;
        WorkAnswer& answer = piece.answer;
        if (answer.stream) sendStream(state, piece.address.connection, answer.status, answer.contentType, std::move(answer.stream));
        else sendOwnedText(state, piece.address.connection, answer.status, answer.contentType, std::move(answer.body), answer.headers);
    }
}

bool hasBackgroundWork(const ShellState& state) {
    WorkQueue& queue = *state.services.background.queue;
    std::lock_guard hold(queue.lock);
    return !queue.waiting.empty() || queue.running > 0 || !queue.finished.empty();
}

// At exit: waiting work is dropped, idle workers leave at once, and a piece still
// running gets a short grace to finish. Past it the workers are detached; they keep
// the queue alive through their own shared pointers.
static bool stopWorkers(WorkerThreads& workers) {
    if (workers.threads.empty()) return true;
    std::deque<QueuedWork> dropped;
    bool settled;
    {
        std::unique_lock hold(workers.queue->lock);
        workers.queue->stopping = true;
        dropped.swap(workers.queue->waiting);
        workers.queue->wake.notify_all();
        settled = workers.queue->idle.wait_for(hold, kExitGrace, [&] { return workers.queue->running == 0; });
    }
    for (std::thread& thread : workers.threads) settled ? thread.join() : thread.detach();
    workers.threads.clear();
    return settled;
}

bool stopBackgroundWork(ShellState& state) { return stopWorkers(state.services.background.workers); }

WorkerThreads::~WorkerThreads() { stopWorkers(*this); }
