// POST /api/render: a stored report (reportId) or a posted document (doc), with a job's
// datasets and params, rendered to PDF, XLSX or the first page's PNG. The body is checked
// on the loop like a job's; the rendering runs on the background road, each worker thread
// with an engine of its own that it keeps, so the loop (and ping) never waits on it.
#include "runner/runner.h"

#include "runner/engine.h"
#include "server/server.h"
#include "services/services.h"

namespace {

constexpr double kEndpointTimeLimit = 120;  // seconds of script work per request

struct RenderRequest {
    std::string report;  // container bytes or doc.json text
    nlohmann::json datasets, params;
    std::string format;
    std::string language;
};

// One engine per worker thread, made on its first piece of work and closed when the thread ends.
struct WorkerEngine {
    Engine* engine = nullptr;
    ~WorkerEngine() {
        if (engine) closeEngine(engine);
    }
};

Engine* workerEngine(std::string& err) {
    thread_local WorkerEngine held;
    if (!held.engine) held.engine = openEngine(err);
    return held.engine;
}

WorkAnswer bytesAnswer(const char* contentType, std::string bytes) {
    WorkAnswer answer;
    answer.contentType = contentType;
    answer.body = std::move(bytes);
    return answer;
}

WorkAnswer notRendered(const std::string& message) { return errorAnswer("422 Unprocessable Content", "render: " + message); }

WorkAnswer renderOnWorker(const RenderRequest& request) {
    std::string err, docJson, paramsJson;
    Engine* engine = workerEngine(err);
    if (!engine) return errorAnswer("500 Internal Server Error", "render: " + err);
    setEngineLanguage(*engine, request.language);
    setEngineTimeLimit(*engine, kEndpointTimeLimit);
    if (!engineOpenReport(*engine, request.report, docJson, err)) return notRendered(err);
    if (!engineApplyJobData(*engine, docJson, request.datasets, request.params, paramsJson, err)) return notRendered(err);
    if (request.format == "xlsx") {
        std::string xlsx;
        if (!engineExportXlsx(*engine, docJson, paramsJson, xlsx, err)) return notRendered(err);
        return bytesAnswer("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", std::move(xlsx));
    }
    DrawInput input;
    if (!engineRender(*engine, docJson, paramsJson, input, err)) return notRendered(err);
    if (request.format == "pdf") {
        std::string pdf;
        if (!pdfBytes(input, pdf, err)) return errorAnswer("500 Internal Server Error", "render: " + err);
        return bytesAnswer("application/pdf", std::move(pdf));
    }
    // PNG: the first page only; the page count travels in a header so a client can tell.
    size_t pages = input.pages.size();
    if (pages == 0) return notRendered("no pages");
    input.pages.resize(1);
    std::string png;
    DrawReport report;
    auto keep = [&](int, const std::string& bytes) { return png = bytes, true; };
    if (!writePngPages(input, 96, keep, report, err)) return errorAnswer("500 Internal Server Error", "render: " + err);
    WorkAnswer answer = bytesAnswer("image/png", std::move(png));
    answer.headers = "X-Corvana-Pages: " + std::to_string(pages) + "\r\n";
    return answer;
}

}  // namespace

// The body is checked as a job's is (checkJobBody), with "format" where the job has "mode"; the first
// failure answers. The report is read here, on the loop, so the worker never sees the folders.
CORVANA_ROUTE_HANDLER(handleRender) {
    (void)method, (void)path, (void)query;
    static const JobBodyRule rule{"render", "format", {"pdf", "xlsx", "png"}, "ongeldige format (pdf, xlsx of png)"};
    auto posted = checkJobBody(state, connection, body, rule);
    if (!posted) return;
    RenderRequest request;
    request.format = (*posted)["format"].get<std::string>();
    auto datasets = posted->find("datasets"), params = posted->find("params");
    auto reportId = posted->find("reportId"), doc = posted->find("doc");
    bool hasReport = reportId != posted->end() && reportId->is_string();
    if (hasReport) {
        std::string id = reportId->get<std::string>();
        if (!isValidStoredId(id) || !fileExists(reportPath(state, id)) || !readWholeFile(reportPath(state, id), request.report))
            return sendError(state, connection, "404 Not Found", "render: onbekend rapport '" + id + "'");
    } else {
        request.report = compactJson(*doc);
    }
    request.datasets = nlohmann::json::parse(compactJson(*datasets), nullptr, false);
    request.params = nlohmann::json::parse(compactJson(*params), nullptr, false);
    std::string locale = readSetting(state, "shell", "locale");
    request.language = locale == "en" || locale == "fr" ? locale : "nl";
    submitWork(state, connection, [request = std::move(request)] { return renderOnWorker(request); });
}
