// The API's route table and its three fixed paths, filled once at start-up.
#include "server/server.h"

#include "library/library.h"
#include "runner/runner.h"
#include "services/services.h"
#include "sql/sql.h"

// Built on the first call and kept for the process; dispatchApi checks these paths before the
// route table, so a listed path with an unlisted method gets 405 and never reaches the table.
const std::vector<FixedApiRule>& fixedApiRules() {
    // A nullptr method marks an empty slot, which dispatchApi skips, so /api/job/ack accepts only
    // POST.
    static const std::vector<FixedApiRule> rules = {
        {"/api/job", {{"GET", handleJobGet}, {"POST", handleJobPost}}},
        {"/api/job/ack", {{"POST", handleJobAck}, {nullptr, nullptr}}},
        {"/api/prefs", {{"GET", handlePrefs}, {"POST", handlePrefs}}},
    };
    return rules;
}

void registerRoutes(ServerState& server) {
    // Assignment replaces the whole table. dispatchApi walks it in order, and a prefix entry
    // matches any path that starts with it. For example, DELETE /api/reports/abc first matches the
    // GET prefix entry, which marks the path as known, then runs handleReportDelete.
    server.routes = {
        {"GET", "/api/ping", false, handlePing},
        {"GET", "/api/datasets", false, handleDatasetList},
        {"GET", "/api/datasets/", true, handleDatasetGet},
        {"GET", "/api/reports", false, handleReportList},
        {"GET", "/api/reports/", true, handleReportGet},
        {"DELETE", "/api/reports/", true, handleReportDelete},
        {"POST", "/api/reports/", true, handleReportPost},
        {"GET", "/api/templates", false, handleTemplateList},
        {"GET", "/api/templates/", true, handleTemplateGet},
        {"GET", "/api/last-opened", false, handleLastOpened},
        {"POST", "/api/save", false, handleSave},
        {"POST", "/api/download", false, handleDownload},
        {"POST", "/api/browserpdf", false, handleBrowserPdf},
        {"POST", "/api/pdf", false, handlePdf},
        {"POST", "/api/proxy", false, handleProxy},
        {"POST", "/api/state", false, handleState},
        {"POST", "/api/render", false, handleRender},
        {"GET", "/api/connections", false, handleConnectionList},
        {"POST", "/api/connections", false, handleConnectionPost},
        {"DELETE", "/api/connections/", true, handleConnectionDelete},
        {"POST", "/api/query", false, handleQuery},
    };
}
