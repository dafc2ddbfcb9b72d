// POST /api/pdf: a render result to a PDF file, written by the shell itself. The
// handler checks the name and hands the body to the road for long work, so reading
// a body of tens of megabytes and drawing a thousand pages happen on a worker; the
// file appears under its name only once complete (temporary file, then rename), and
// an existing file of that name is untouched by a failure.
#include "services/services.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "drawing/drawing.h"
#include "server/server.h"

namespace fs = std::filesystem;

CORVANA_ROUTE_HANDLER(handlePdf) {
    (void)method, (void)path;
    std::string name = queryParam(query, "name");
    if (!isPrintName(name)) return sendError(state, connection, "400 Bad Request", "ongeldige print-naam");
    if (body.empty()) return sendError(state, connection, "400 Bad Request", "lege print-body");
    std::string destination = state.datasetsDir + name;
    submitWork(state, connection, [body = std::move(body), destination]() mutable {
        return writeNativePdf(std::move(body), destination);
    });
}

// Beside the destination, hidden, and random so that two jobs for one name never share it.
static std::string temporaryPathFor(const std::string& destination) {
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> number(1, 99999999);
    size_t slash = destination.rfind('/') + 1;
    return destination.substr(0, slash) + "." + destination.substr(slash) + "." + std::to_string(number(generator)) +
           ".tmp";
}

// Reading and writing may both report what they skipped; each message is said once.
static std::string warningsJson(const DrawInput& input, const DrawReport& report) {
    std::vector<std::string> all;
    for (const auto* list : {&input.warnings, &report.warnings})
        for (const std::string& warning : *list)
            if (std::find(all.begin(), all.end(), warning) == all.end()) all.push_back(warning);
    std::string json = "[";
    for (const std::string& warning : all) json += (json.size() > 1 ? "," : "") + jsonQuote(warning);
    return json + "]";
}

WorkAnswer writeNativePdf(std::string body, const std::string& destination) {
    DrawInput input;
    std::string err;
    if (!readDrawInput(body, input, err)) return errorAnswer("400 Bad Request", "pdf: ongeldige body: " + err);
    std::string().swap(body);  // the pages are read; the text they came in is not needed while drawing
    std::string temporary = temporaryPathFor(destination);
    DrawReport report;
    std::error_code ec;
    if (!writePdfFile(input, temporary, report, err) || (fs::rename(temporary, destination, ec), ec)) {
        fs::remove(temporary, ec);
        return errorAnswer("500 Internal Server Error", "cannot write file");
    }
    WorkAnswer answer;
    answer.body = "{\"ok\":true,\"path\":" + jsonQuote(destination) + ",\"pages\":" + std::to_string(report.pages) +
                  ",\"warnings\":" + warningsJson(input, report) + "}";
    answer.statusText = "Geprint: " + destination;
    return answer;
}
