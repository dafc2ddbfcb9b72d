// The headless host: no window and no browser. Every event the window would show
// is one line on stdout, flushed at once; stdin carries menu commands, queued
// answers for message boxes and file dialogs, and "close". End of input changes
// nothing, so the shell keeps serving.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <optional>

#include "platform/host.h"
#include "platform/platform.h"
#include "server/server.h"
#include "shell/shell.h"

namespace {

// Filled from stdin and drained by the dialog functions below: "answer yes" or "answer no" queue a
// Yes/No answer, "choose" queues a cancel (nullopt), and "choose <path>" queues a path. inputOpen
// turns false once read reports end of input or an error, and stdin is then no longer polled.
struct HeadlessQueues {
    std::deque<bool> answers;                        // next Yes/No answers
    std::deque<std::optional<std::string>> choices;  // next file-dialog results
    std::string pendingInput;                        // stdin bytes without their line end yet
    bool inputOpen = true;
};

HeadlessQueues& queues() {
    static HeadlessQueues q;
    return q;
}

bool openWindow(ShellState&) { return true; }

// A warning takes the oldest queued answer; with none queued it answers No. Information and error
// boxes answer true without touching the queue.
bool messageBox(MessageIcon icon, const std::string& title, const std::string& text) {
    printMessageLine(icon, title, text);
    if (icon != MessageIcon::Warning) return true;
    auto& answers = queues().answers;
    if (answers.empty()) return false;
    bool yes = answers.front();
    answers.pop_front();
    return yes;
}

// An empty queue and a queued bare "choose" both count as cancelled and leave path untouched.
bool chooseReportFile(const std::string&, std::string& path) {
    auto& choices = queues().choices;
    if (choices.empty()) return false;
    std::optional<std::string> choice = choices.front();
    choices.pop_front();
    if (!choice) return false;
    path = *choice;
    return true;
}

// A trailing CR is dropped so CR LF input matches. Only "menu N" with N from 1 to 99 reaches
// runMenuCommand; any other line is ignored.
void runCommandLine(ShellState& state, std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("menu ", 0) == 0) {
        int64_t n = parseInteger(line.substr(5));
        if (n > 0 && n < 100) runMenuCommand(state, static_cast<int>(n));
    } else if (line == "answer yes" || line == "answer no") {
        queues().answers.push_back(line == "answer yes");
    } else if (line == "choose") {
        queues().choices.push_back(std::nullopt);
    } else if (line.rfind("choose ", 0) == 0) {
        queues().choices.push_back(line.substr(7));
    } else if (line == "close") {
        state.quitRequested = true;
    }
}

// One read of at most 4096 bytes per call. Each complete line runs in order, and a partial line
// waits in pendingInput for the next call.
void readCommands(ShellState& state) {
    char buffer[4096];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        queues().inputOpen = false;
        return;
    }
    std::string& pending = queues().pendingInput;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        runCommandLine(state, line);
    }
}

void runEventLoop(ShellState& state) {
    std::vector<pollfd> fds;
    while (!state.quitRequested) {
        fds.clear();
        // When stdin is watched it is always fds[0], which the check below relies on.
        if (queues().inputOpen) fds.push_back({STDIN_FILENO, POLLIN, 0});
        appendWaitDescriptors(state.server, fds);
        waitForDescriptors(fds, 15);
        if (queues().inputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) readCommands(state);
        // A "close" read in this pass ends the loop before another server pass.
        if (state.quitRequested) break;
        pollServer(state);
    }
}

}  // namespace

const Host& headlessHost() {
    static const Host host = {openWindow, runEventLoop, printStatusLine, printTitleLine, printSaveItemLine,
                              printMenuLine, printScriptLine, printNavigateLine, messageBox, chooseReportFile};
    return host;
}
