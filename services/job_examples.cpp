// The Examples menu: a job around the report last opened from disk, shown in the
// viewer or the locked designer. The texts are Dutch in every language.
#include "services/services.h"

#include "shell/shell.h"

void runExampleJob(ShellState& state, const std::string& mode) {
    const std::string& doc = state.library.currentDocument;
    if (doc.empty()) return setStatusText(state, "Open eerst een .cvn-rapport voor dit voorbeeld.");
    JobState& jobs = state.services.jobs;
    jobs.pending = "{\"id\":\"job-" + std::to_string(++jobs.counter) + "\",\"mode\":\"" + mode + "\",\"doc\":" + doc +
                   ",\"datasets\":[],\"params\":{}}";
    bool viewer = mode == "viewer";
    runPageScript(state, viewer ? "location.hash = '#/viewer'" : "location.hash = '#/designer-locked'");
    setStatusText(state, viewer ? "Voorbeeld: viewer (alleen weergeven)" : "Voorbeeld: locked editor (data vast)");
}
