// POST /api/browserpdf: accepts one print job. The HTML goes to a temporary file, a
// headless browser is started to print it, and the handler returns without an
// answer; checkPrintJob answers the waiting connection when the browser is done.
#include "services/services.h"

#include "platform/platform.h"
#include "server/server.h"

constexpr long long kPrintFloorMillis = 25000;
constexpr long long kPrintMillisPerPage = 400;
constexpr long long kPrintCeilingMillis = 10 * 60 * 1000;

// A fixed limit would fail every long report, so each page box of the print
// document adds to the floor, up to a ceiling that still ends a hung browser and
// that a document full of page markers cannot stretch further. Chromium printed the
// front end's documents of 300 and 1,000 pages in 25-31 s and 140-171 s on a
// 2-core machine at load 5-6, and did not finish the 1,000 pages within 5 minutes
// at load 17 (its time grows faster than the page count): the rate leaves room.
long long printTimeLimitMillis(std::string_view html) {
    static constexpr std::string_view kPageBox = "class=\"cvn-print-page\"";
    long long pages = 0;
    for (size_t at = html.find(kPageBox); at != std::string_view::npos; at = html.find(kPageBox, at + kPageBox.size()))
        ++pages;
    return std::min(kPrintFloorMillis + pages * kPrintMillisPerPage, kPrintCeilingMillis);
}

bool isPrintName(const std::string& name) {
    if (!isValidDownloadName(name)) return false;
    std::string extension = name.substr(name.rfind('.') + 1);
    for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return extension == "pdf";
}

CORVANA_ROUTE_HANDLER(handleBrowserPdf) {
    (void)method, (void)path;
    PrintState& job = state.services.print;
    std::string name = queryParam(query, "name");
    if (!isPrintName(name)) return sendError(state, connection, "400 Bad Request", "ongeldige print-naam");
    if (body.empty()) return sendError(state, connection, "400 Bad Request", "lege print-body");
    if (job.busy) return sendError(state, connection, "409 Conflict", "er loopt al een print-job");
    std::string browser = findBrowser();
    if (browser.empty()) return sendError(state, connection, "500 Internal Server Error", "geen browser gevonden");
    if (!createPrintFiles(job, body))
        return sendError(state, connection, "500 Internal Server Error", "kan print-html niet schrijven");
    job.destinationPath = state.datasetsDir + name;
    std::string err;
    int process = startProcess(browserArguments(browser, job), err);
    if (process < 0) {
        removePrintFiles(job);
        return sendError(state, connection, "500 Internal Server Error", "browser-start mislukt");
    }
    job.process = process;
    job.busy = true;
    job.connection = connection;
    auto waiting = state.server.connections.find(connection);
    job.connectionSerial = waiting == state.server.connections.end() ? 0 : waiting->second.serial;
    job.deadline = monotonicMillis() + printTimeLimitMillis(body);
}
