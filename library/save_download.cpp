// Save puts the open report into the library as a container; download writes any
// file the front end made into the datasets folder. Both go through a temporary
// file, so a failed write leaves no half-written file and the old one intact.
#include "library/library.h"

#include <nlohmann/json.hpp>

#include "server/server.h"
#include "shell/shell.h"

void pathAnswer(ShellState& state, int connection, const std::string& path) {
    sendText(state, connection, "200 OK", kJsonType, "{\"ok\":true,\"path\":" + jsonQuote(path) + "}");
}

CORVANA_ROUTE_HANDLER(handleSave) {
    (void)method, (void)path;
    std::string name = queryParam(query, "name");
    if (!isValidReportName(name) || body.empty())
        return sendError(state, connection, "400 Bad Request", "ongeldige naam");
    // Any JSON is accepted, nested however deep: the check builds nothing.
    if (!nlohmann::json::accept(body)) return sendError(state, connection, "400 Bad Request", "ongeldige JSON");
    std::string target = reportPath(state, name);
    if (!writeDocJson(target, body))
        return sendError(state, connection, "500 Internal Server Error", "cannot write file");
    setStatusText(state, uiText(state, "Opgeslagen: ", "Saved: ", "Enregistré : ") + target);
    pathAnswer(state, connection, target);
}

CORVANA_ROUTE_HANDLER(handleDownload) {
    (void)method, (void)path;
    std::string name = queryParam(query, "name");
    if (!isValidDownloadName(name))
        return sendError(state, connection, "400 Bad Request", "ongeldige download-naam");
    std::string target = state.datasetsDir + name;
    if (!writeFileReplacing(target, body))
        return sendError(state, connection, "500 Internal Server Error", "cannot write file");
    setStatusText(state, "Gedownload: " + target);
    pathAnswer(state, connection, target);
}
