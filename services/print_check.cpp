// The print-job check, run at the start of every timer tick: it looks at the
// browser without waiting, ends it at the deadline, judges and saves the PDF, and
// answers the connection that posted the job, if that connection is still there.
#include "services/services.h"

#include "platform/platform.h"
#include "server/server.h"
#include "shell/shell.h"

constexpr int kKillWaitMillis = 3000;
constexpr long long kMinPdfBytes = 1025;

// The descriptor may have been closed and reused by another client meanwhile.
static bool isStillWaiting(const ShellState& state, const PrintState& job) {
    auto it = state.server.connections.find(job.connection);
    return it != state.server.connections.end() && it->second.serial == job.connectionSerial;
}

static bool isGoodPdf(const std::string& path) {
    std::string head;
    long long size = 0;
    if (!readFileHead(path, 5, head, size)) return true;  // unreadable: the copy decides
    return size >= kMinPdfBytes && head == "%PDF-";
}

// Clean-up and clearing happen before the answer, so the next job may start at once.
static void finishJob(ShellState& state, const char* failure) {
    PrintState job = state.services.print;
    removePrintFiles(job);
    state.services.print = PrintState{};
    if (!failure) setStatusText(state, "Geprint: " + job.destinationPath);
    if (!isStillWaiting(state, job)) return;
    if (failure) return sendError(state, job.connection, "500 Internal Server Error", failure);
    pathAnswer(state, job.connection, job.destinationPath);
}

void checkPrintJob(ShellState& state) {
    PrintState& job = state.services.print;
    if (!job.busy) return;
    int exitCode = 0;
    if (!processHasEnded(job.process, exitCode)) {
        if (monotonicMillis() < job.deadline) return;
        killProcess(job.process, kKillWaitMillis);
        return finishJob(state, "print-timeout");
    }
    bool good = exitCode == 0 && isGoodPdf(job.pdfPath) && copyFileReplacing(job.pdfPath, job.destinationPath);
    finishJob(state, good ? nullptr : "print mislukt");
}
