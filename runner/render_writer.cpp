// The writer of a burst: the engine lays out part after part on the command's thread while this
// thread reads the rendered parts and writes their PDF and PNG files, so on a machine with two cores the engine
// and cairo work side by side instead of taking turns. A few parts may wait; the engine waits
// when they are written less quickly than it lays them out. The first failure stops the writing
// and is handed back to the command.
#include "runner/render_writer.h"

#include <chrono>

namespace {

constexpr size_t kMaxWaitingParts = 4;

}  // namespace

PartWriter::PartWriter(const std::string& language, double dpi, Progress progress)
    : language_(language), dpi_(dpi), progress_(std::move(progress)), thread_([this] { run(); }) {}

PartWriter::~PartWriter() { finish(); }

bool PartWriter::add(DrawnPart part) {
    std::unique_lock hold(lock_);
    roomy_.wait(hold, [&] { return waiting_.size() < kMaxWaitingParts || failed_; });
    if (failed_) return false;
    waiting_.push_back(std::move(part));
    ready_.notify_one();
    return true;
}

bool PartWriter::finish() {
    {
        std::lock_guard hold(lock_);
        closing_ = true;
        ready_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    return !failed_;
}

bool PartWriter::write(DrawnPart& part, std::string& err) {
    DrawInput input;
    if (!readDrawInput(part.answer, input, err)) return false;
    std::string().swap(part.answer);
    int pages = static_cast<int>(input.pages.size());
    pages_ += pages;
    progress_(part.label + std::to_string(pages) + " pages laid out");
    if (!part.pdf.empty()) {
        if (!writePdfOutput(input, part.pdf, language_, err)) return false;
        files_++;
        progress_(part.label + std::to_string(pages) + " pages written to PDF");
    }
    if (!part.png.empty()) {
        auto pageWritten = [&](int written) {
            files_++;
            progress_(part.label + std::to_string(written) + "/" + std::to_string(pages) + " pages written to PNG");
        };
        if (!writePngOutput(input, dpi_, part.png, language_, pageWritten, err)) return false;
    }
    return true;
}

void PartWriter::run() {
    for (;;) {
        DrawnPart part;
        {
            std::unique_lock hold(lock_);
            ready_.wait(hold, [&] { return closing_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            part = std::move(waiting_.front());
            waiting_.pop_front();
            roomy_.notify_one();
        }
        auto start = std::chrono::steady_clock::now();
        std::string err;
        bool ok = write(part, err);
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            std::lock_guard hold(lock_);
            failed_ = true;
            error_ = err;
            waiting_.clear();
            roomy_.notify_all();
            return;
        }
    }
}
