// A thread that reads a burst's rendered parts and writes their PDF and PNG files while the engine
// lays out the next.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "runner/runner.h"

// One part's render answer (read into its drawing on the writer's thread) and where it goes; an
// empty name means that output was not asked for.
struct DrawnPart {
    std::string answer;
    std::string pdf, png;  // png: a folder
    std::string label;     // "3/100: " in progress lines
};

class PartWriter {
public:
    using Progress = std::function<void(const std::string&)>;  // called on the writer's thread
    PartWriter(const std::string& language, double dpi, Progress progress);
    ~PartWriter();
    PartWriter(const PartWriter&) = delete;
    PartWriter& operator=(const PartWriter&) = delete;

    // Queues a part, waiting while several are queued; false once a write has failed.
    bool add(DrawnPart part);
    // Writes what is queued and stops the thread; false when a write failed (see error()).
    bool finish();
    const std::string& error() const { return error_; }
    int files() const { return files_; }
    int pages() const { return pages_; }
    double seconds() const { return seconds_; }

private:
    void run();
    bool write(DrawnPart& part, std::string& err);

    std::string language_;
    double dpi_;
    Progress progress_;
    std::mutex lock_;
    std::condition_variable ready_, roomy_;
    std::deque<DrawnPart> waiting_;
    bool closing_ = false, failed_ = false;
    std::string error_;
    std::atomic<int> files_{0}, pages_{0};
    std::atomic<double> seconds_{0};
    std::thread thread_;  // last: started once everything above is ready
};
