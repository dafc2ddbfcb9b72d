// POST /api/pdf: a render result to a PDF file, written by the shell itself. The
// handler checks the name and hands the body to the road for long work, so reading
// a body of tens of megabytes and drawing a thousand pages happen on a worker; the
// file appears under its name only once complete (temporary file, then rename), and
// an existing file of that name is untouched by a failure.
#include "services/services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "drawing/drawing.h"
#include "server/server.h"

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

bool writePdfReplacing(const DrawInput& input, const std::string& destination, DrawReport& report, std::string& err) {
    err.clear();
    // The hidden name beside the destination is reserved here; the writer opens it by name.
    int fd;
    std::string temporary = makeTempBeside(destination, fd);
    if (temporary.empty()) return false;
    fchmod(fd, 0644);
    close(fd);
    if (!writePdfFile(input, temporary, report, err)) {
        unlink(temporary.c_str());
        return false;
    }
    if (renameOver(temporary, destination)) return true;
    unlink(temporary.c_str());
    return false;
}

WorkAnswer writeNativePdf(std::string body, const std::string& destination) {
    DrawInput input;
    std::string err;
    if (!readDrawInput(body, input, err)) return errorAnswer("400 Bad Request", "pdf: ongeldige body: " + err);
    std::string().swap(body);  // the pages are read; the text they came in is not needed while drawing
    DrawReport report;
    if (!writePdfReplacing(input, destination, report, err)) return errorAnswer("500 Internal Server Error", "cannot write file");
    WorkAnswer answer;
    answer.body = "{\"ok\":true,\"path\":" + jsonQuote(destination) + ",\"pages\":" + std::to_string(report.pages) +
                  ",\"warnings\":" + warningsJson(input, report) + "}";
    answer.statusText = "Geprint: " + destination;
    return answer;
}
