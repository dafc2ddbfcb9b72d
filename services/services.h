// Services: printing HTML to PDF through a headless browser or natively, the road for
// long work off the loop, the data-source proxy, and jobs that open a report in the
// viewer or the locked designer.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/drawing.h"
#include "library/library.h"
#include "shell/shell_state.h"

/* print_request.cpp */
CORVANA_ROUTE_HANDLER(handleBrowserPdf);
bool isPrintName(const std::string& name);  // a download name with the extension pdf
long long printTimeLimitMillis(std::string_view html);  // 25 s, plus 400 ms a page box, at most 10 min

/* print_check.cpp */
void checkPrintJob(ShellState& state);  // runs at the start of every tick

/* print_browser.cpp */
std::string findBrowser();  // "" when none is found
std::vector<std::string> browserArguments(const std::string& browser, const PrintState& job);

/* print_files.cpp */
bool createPrintFiles(PrintState& job, std::string_view html);  // draws the stem, sets the three paths
void removePrintFiles(const PrintState& job);

/* print_seal.cpp */
struct FileWriter;
// The policy that lets the document read only itself and data: URLs, then `html`
// with every "http-equiv" made powerless.
void writeSealedDocument(FileWriter& writer, std::string_view html);

/* background_work.cpp */
// Two workers and at most four waiting pieces: past that, 503 at once.
constexpr int kBackgroundWorkers = 2;
constexpr size_t kMaxWaitingWork = 4;
// Queues `work` to answer `connection` later (the handler returns without answering);
// answers 503 "te veel werk tegelijk" when the queue is full.
void submitWork(ShellState& state, int connection, Work work);
// Runs every tick: answers finished work whose connection is still the same one and
// puts its status text up; never waits on a worker.
void collectFinishedWork(ShellState& state);
bool hasBackgroundWork(const ShellState& state);  // queued, running or not yet collected
// At exit: drops waiting work and gives running work a short grace. false when some
// is still running: the process must then end without its static destructors.
bool stopBackgroundWork(ShellState& state);
WorkAnswer errorAnswer(std::string status, const std::string& message);

/* pdf_native.cpp */
CORVANA_ROUTE_HANDLER(handlePdf);  // POST /api/pdf?name=<name>.pdf: a render result to a PDF file
// The worker's part: reads the body, writes `destination` through a temporary file
// beside it, answers the path, the page count and the warnings.
WorkAnswer writeNativePdf(std::string body, const std::string& destination);
// Writes the PDF under a hidden temporary name beside `destination` (readable by all, as a saved
// file is) and renames it over `destination` once complete, so a failure leaves that file as it
// was. false with the writer's message in err, or an empty err when the file could not be made.
bool writePdfReplacing(const DrawInput& input, const std::string& destination, DrawReport& report, std::string& err);

/* proxy.cpp */
CORVANA_ROUTE_HANDLER(handleProxy);

constexpr size_t kMaxProxyResponseBytes = 10485760;

/* proxy_request.cpp */
// One upstream request as the front end described it, checked.
struct ProxyRequest {
    std::string url;
    std::string method;  // upper case, one of GET POST PUT PATCH DELETE
    std::vector<std::pair<std::string, std::string>> headers;  // lower-case names, each once
    std::string body;
    long timeoutMs = 30000;  // for connecting and for the whole exchange
};
struct ProxyRefusal {
    std::string status;
    std::string message;
};
bool readProxyRequest(const std::string& body, ProxyRequest& request, ProxyRefusal& refusal);

/* proxy_transfer.cpp */
struct ProxyExchange {
    long status = 0;         // of the final response
    std::string headerText;  // every header line of every response, as received
    std::string body;        // decoded
    bool tooLarge = false;   // cut off at the response limit
};
bool performProxyExchange(const ProxyRequest& request, ProxyExchange& exchange);  // false: did not complete

/* proxy_answer.cpp */
std::string proxyHeaderValue(std::string_view headerText, std::string_view name);  // first match, trimmed
long long proxyContentLength(std::string_view headerText);  // 0 when absent or unparsable
bool isTextContentType(std::string_view contentType);
std::string base64Encode(std::string_view bytes);
std::string composeProxyAnswer(const ProxyExchange& exchange);

/* jobs */
// What POST /api/job and POST /api/render check alike, in this order: the body's size, JSON, the
// endpoint's own choice (`choice` must be one of `allowed`), datasets and params, and exactly one of
// reportId or doc. checkJobBody answers the first failure itself, its message led by `what`.
struct JobBodyRule {
    std::string what;    // "job", "render"
    std::string choice;  // "mode", "format"
    std::vector<std::string> allowed;
    std::string choiceMessage;
};
std::optional<nlohmann::ordered_json> checkJobBody(ShellState& state, int connection, const std::string& body,
                                                  const JobBodyRule& rule);
CORVANA_ROUTE_HANDLER(handleJobGet);
CORVANA_ROUTE_HANDLER(handleJobPost);
CORVANA_ROUTE_HANDLER(handleJobAck);

// Examples menu: shows the open report in the viewer or the locked designer.
void runExampleJob(ShellState& state, const std::string& mode);
