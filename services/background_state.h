// State of the road for long work (native PDF, rendering, queries): a few worker
// threads take pieces of work from a bounded queue, each piece owning all its data,
// and leave their answers for the loop to collect between polls. The workers see
// only the shared queue, never ShellState.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What a piece of work answers its connection with, once the loop collects it.
struct AnswerStream;
struct WorkAnswer {
    std::string status = "200 OK";
    std::string contentType = "application/json; charset=utf-8";
    std::string headers;     // further header lines, each ending in CRLF
    std::string body;
    std::shared_ptr<AnswerStream> stream;  // when set, the body is made from it as the socket drains
    std::string statusText;  // put on the status bar when collected; empty: none
};

// Runs on a worker thread: it must own everything it reads (move the request's data
// in) and touch nothing of the shell. An escaping exception becomes a 500 answer.
using Work = std::function<WorkAnswer()>;

// The connection a piece of work answers, told apart from a later connection that
// reuses the descriptor by its serial.
struct WorkAddress {
    int connection = -1;
    unsigned long long serial = 0;
};

struct QueuedWork {
    WorkAddress address;
    Work work;
};

struct FinishedWork {
    WorkAddress address;
    WorkAnswer answer;
};

// Shared by the loop and the workers under `lock`; held through a shared pointer so a
// worker that is still busy at exit can be detached without outliving its queue.
struct WorkQueue {
    std::mutex lock;
    std::condition_variable wake;  // a piece of work was queued, or stopping was set
    std::condition_variable idle;  // a worker finished a piece of work
    std::deque<QueuedWork> waiting;
    std::vector<FinishedWork> finished;
    int running = 0;               // pieces being worked on right now
    bool stopping = false;         // workers leave once they see it
};

// Joins the workers at exit, or detaches those still busy after a short grace.
struct WorkerThreads {
    std::vector<std::thread> threads;
    std::shared_ptr<WorkQueue> queue;
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();
};

struct BackgroundState {
    std::shared_ptr<WorkQueue> queue = std::make_shared<WorkQueue>();
    WorkerThreads workers;  // started with the first piece of work
};
